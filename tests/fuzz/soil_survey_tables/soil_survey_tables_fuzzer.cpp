// The soil-survey table queries on any table: the input is read as the
// map-unit, component and crop-yield tables in turn, with wanted keys "1"
// and "c1". Each query ends with its objects, never reads out of bounds,
// and returns only objects of wanted keys and, for yields, of corn or wheat.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/usda/dao/usda_dao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::ScratchFolder folder;
  folder.write("table.txt", data, size);
  const std::string path = folder.path() + "/table.txt";
  logging::NullLogger logger;
  const terravo::usda::dao::USDADao dao(&logger);

  std::ifstream units_table(path);
  terravo::usda::dao::MapUnits units;
  dao.get_map_units(&units_table, {"1", "c1"}, units);
  for (const auto& [key, unit] : units) {
    if (key != unit->get_key() || (key != "1" && key != "c1")) std::abort();
  }

  std::ifstream components_table(path);
  terravo::usda::dao::Components components;
  dao.get_components(&components_table, {"1"}, components);
  for (const auto& component : components) {
    if (component->get_map_unit_key() != "1") std::abort();
  }

  std::ifstream yields_table(path);
  terravo::usda::dao::ComponentYields yields;
  dao.get_crop_yields(&yields_table, {"c1"}, yields);
  for (const auto& [key, list] : yields) {
    if (key != "c1") std::abort();
    for (const auto& yield : list) {
      if (yield->get_crop_name() != "Corn" && yield->get_crop_name() != "Wheat") std::abort();
    }
  }
  return 0;
}
