// A soil-map field created from a soil-survey data set of 200 map units
// (one soil square each, all inside the boundary), 600 components and a
// 5,000-line crop-yield table, beside one plain line-by-line read of the
// three tables, the same read splitting each line into its cells, and the
// survey reader's one query of each table.
// Trace lines are off (a null logger).
// Goal: the field creation at most 3 times one read of the tables (each
// table read once, the yields keyed by component, not once per component).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_folder.h"
#include "mapping/terravo/usda/dao/usda_dao.h"
#include "mapping/terravo/usda/field_factory.h"
#include "shapefile_fixture.h"
#include "support/survey_table_line.h"
#include "support/temp_dir.h"

namespace {

constexpr int kSoilFieldColumns = 20;
constexpr int kSoilFieldRows = 10;
constexpr int kSoilFieldUnits = kSoilFieldColumns * kSoilFieldRows;
constexpr int kComponentsPerUnit = 3;
constexpr int kYieldLines = 5000;
constexpr double kSoilFieldStep = 0.002;
constexpr double kSoilFieldSouth = 41.0;
constexpr double kSoilFieldWest = -93.0;
const char* const kSoilTables[] = {"mapunit.txt", "comp.txt", "ccrpyd.txt"};

std::string quoted_cell(const std::string& text) { return "\"" + text + "\""; }

// The data set's working folder, written once.
class SoilDataSet {
 public:
  SoilDataSet() : folder_("soil_field") {
    std::filesystem::create_directories(path() + "/spatial");
    std::filesystem::create_directories(path() + "/tabular");
    std::vector<shapefile_fixture::Shape> shapes;
    std::vector<std::vector<std::string>> keys;
    std::string units;
    std::string components;
    for (int unit = 0; unit < kSoilFieldUnits; ++unit) {
      const double south = kSoilFieldSouth + (unit / kSoilFieldColumns) * kSoilFieldStep;
      const double west = kSoilFieldWest + (unit % kSoilFieldColumns) * kSoilFieldStep;
      shapes.push_back({shapefile_fixture::square_ring(south, west, kSoilFieldStep * 0.75, true)});
      const std::string key = std::to_string(100000 + unit);
      keys.push_back({key});
      units += survey_line({{0, quoted_cell("S" + key)}, {1, quoted_cell("Soil " + key)}, {23, quoted_cell(key)}});
      for (int part = 0; part < kComponentsPerUnit; ++part) {
        const std::string component = key + "-" + std::to_string(part);
        components += survey_line({{1, std::to_string(60 - 20 * part)}, {3, quoted_cell("Component " + component)},
                                   {52, std::to_string(40 + unit % 50)}, {107, quoted_cell(key)},
                                   {108, quoted_cell(component)}});
      }
    }
    shapefile_fixture::write_shapes(path() + "/spatial/soilmu_a_bench", shapes);
    shapefile_fixture::write_records(path() + "/spatial/soilmu_a_bench", {{"MUKEY", 'C'}}, keys);
    std::string yields;
    const char* const crops[] = {"Corn", "Wheat", "Soybeans", "Oats"};
    for (int line = 0; line < kYieldLines; ++line) {
      const int component = line % (kSoilFieldUnits * kComponentsPerUnit);
      const std::string component_key =
          std::to_string(100000 + component / kComponentsPerUnit) + "-" + std::to_string(component % kComponentsPerUnit);
      // Appended rather than "y" + ...: g++ 12 at -O3 flags that insert with -Wrestrict.
      std::string yield_key = "y";
      yield_key += std::to_string(line);
      yields += survey_line({{0, quoted_cell(crops[line % 4])}, {3, std::to_string(100 + line % 90)}, {8, "5"},
                             {10, quoted_cell(component_key)}, {11, quoted_cell(yield_key)}});
    }
    write_file_text(path() + "/tabular/mapunit.txt", units);
    write_file_text(path() + "/tabular/comp.txt", components);
    write_file_text(path() + "/tabular/ccrpyd.txt", yields);
  }

  std::string path() const { return folder_.file("soil_bench"); }

 private:
  BenchFolder folder_;
};

const SoilDataSet& soil_data_set() {
  static const SoilDataSet data_set;
  return data_set;
}

void BM_SoilFieldCreateField(benchmark::State& state) {
  const std::string folder = soil_data_set().path();
  ::logging::NullLogger logger;
  std::size_t zones = 0;
  for (auto _ : state) {
    geo::GeoFactoryProvider provider(&logger);
    geo::GeoFactory* factory = provider.get_factory();
    geo::GeoSequence ring;
    for (const auto& corner : shapefile_fixture::square_ring(kSoilFieldSouth - 0.001, kSoilFieldWest - 0.001,
                                                             kSoilFieldColumns * kSoilFieldStep + 0.002, true)) {
      ring.add_point(geo::GeoPoint(corner.latitude, corner.longitude));
    }
    geo::GeoMultipartPoly* boundary = factory->create_multipart_poly();
    boundary->add_poly(factory->create_poly(&ring));
    terravo::usda::FieldFactory field_factory(folder, factory, &logger, nullptr);
    const std::unique_ptr<terravo::usda::NewFieldResult> result(field_factory.create_field(
        boundary, new terravo::model::vtlml::Client(1, "Client"), new terravo::model::vtlml::Farm(1, "Farm"), true,
        "Bench", 10.0));
    zones = result->get_field() == nullptr ? 0 : result->get_field()->get_rx()->get_zones().size();
  }
  if (zones != kSoilFieldUnits) state.SkipWithError("the field lacks zones");
}
BENCHMARK(BM_SoilFieldCreateField)->Unit(benchmark::kMillisecond);

void BM_SoilFieldTablesPlainRead(benchmark::State& state) {
  const std::string folder = soil_data_set().path();
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const char* table : kSoilTables) {
      std::ifstream stream(folder + "/tabular/" + table);
      std::string line;
      while (std::getline(stream, line)) ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  if (lines != kSoilFieldUnits * (1 + kComponentsPerUnit) + kYieldLines) state.SkipWithError("tables unread");
}
BENCHMARK(BM_SoilFieldTablesPlainRead)->Unit(benchmark::kMillisecond);

// One plain read of the three tables that also splits every line into its
// cells (views into the line), the least a reader of their cells does.
void BM_SoilFieldTablesSplitRead(benchmark::State& state) {
  const std::string folder = soil_data_set().path();
  std::size_t cells = 0;
  for (auto _ : state) {
    cells = 0;
    std::vector<std::string_view> line_cells;
    for (const char* table : kSoilTables) {
      std::ifstream stream(folder + "/tabular/" + table);
      std::string line;
      while (std::getline(stream, line)) {
        line_cells.clear();
        const std::string_view text(line);
        std::size_t start = 0;
        for (std::size_t end = text.find('|'); end != std::string_view::npos; end = text.find('|', start)) {
          line_cells.push_back(text.substr(start, end - start));
          start = end + 1;
        }
        line_cells.push_back(text.substr(start));
        cells += line_cells.size();
      }
    }
    benchmark::DoNotOptimize(cells);
  }
  if (cells == 0) state.SkipWithError("tables unread");
}
BENCHMARK(BM_SoilFieldTablesSplitRead)->Unit(benchmark::kMillisecond);

// The survey-table queries of the field creation alone: each table queried
// once through the survey reader, the yields keyed by component.
void BM_SoilFieldTablesQueriedOnce(benchmark::State& state) {
  const std::string folder = soil_data_set().path();
  ::logging::NullLogger logger;
  std::vector<std::string> unit_keys;
  for (int unit = 0; unit < kSoilFieldUnits; ++unit) unit_keys.push_back(std::to_string(100000 + unit));
  std::size_t yields_found = 0;
  for (auto _ : state) {
    const terravo::usda::dao::USDADao dao(&logger);
    terravo::usda::dao::MapUnits units;
    std::ifstream units_table(folder + "/tabular/mapunit.txt");
    dao.get_map_units(&units_table, unit_keys, units);
    terravo::usda::dao::Components components;
    std::ifstream components_table(folder + "/tabular/comp.txt");
    dao.get_components(&components_table, unit_keys, components);
    std::vector<std::string> component_keys;
    for (const auto& component : components) component_keys.push_back(component->get_key());
    terravo::usda::dao::ComponentYields yields;
    std::ifstream yields_table(folder + "/tabular/ccrpyd.txt");
    dao.get_crop_yields(&yields_table, component_keys, yields);
    yields_found = yields.size();
  }
  if (yields_found == 0) state.SkipWithError("no yields found");
}
BENCHMARK(BM_SoilFieldTablesQueriedOnce)->Unit(benchmark::kMillisecond);

}  // namespace
