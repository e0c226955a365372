// The Terravo Express screen's 372 x 310 map of a field a mile across
// painted with its soil-type zones: 1,000 zones (a 40 x 25 grid of squares)
// of 25 soil types taken in turn (goal: at most 20x the one-zone map),
// beside the same field as one zone, and the worst case of 1,000 zones each
// of its own soil type. The field model and the view are made once per
// case, as once per load of the screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gui/terravo/terravo_express_map.h"
#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/shape/rx_shape_attribute.h"
#include "mapping/terravo/model/shape/rx_shape_zone.h"
#include "mapping/terravo/model/shape/shape_field.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr double kExpressBenchSouth = 41.5;
constexpr double kExpressBenchWest = -93.6;
// About a mile of latitude and of longitude at 41.5 N, in degrees.
constexpr double kExpressBenchHeight = 0.0145;
constexpr double kExpressBenchWidth = 0.0193;

// A field of columns x rows square zones, each with its own rate; the zones
// of a soil type share its colour.
std::shared_ptr<const terravo::model::TerravoField> grid_field(int columns, int rows, int soil_types,
                                                               ::logging::ILogger* logger) {
  geo::GeoFactory* factory = geo::GeoFactoryProvider(logger).get_factory();
  auto* rx = new terravo::model::Rx();
  auto* attribute = new terravo::model::shape::RxShapeAttribute("RATE");
  const double width = kExpressBenchWidth / columns;
  const double height = kExpressBenchHeight / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int zone = row * columns + column;
      const double south = kExpressBenchSouth + row * height;
      const double west = kExpressBenchWest + column * width;
      geo::GeoSequence ring;
      ring.add_point(geo::GeoPoint(south + height, west));
      ring.add_point(geo::GeoPoint(south + height, west + width));
      ring.add_point(geo::GeoPoint(south, west + width));
      ring.add_point(geo::GeoPoint(south, west));
      ring.add_point(geo::GeoPoint(south + height, west));
      geo::GeoMultipartPoly* geometry = factory->create_multipart_poly();
      geometry->add_poly(factory->create_poly(&ring));
      rx->add_zone(new terravo::model::shape::RxShapeZone(geometry, zone));
      auto* value = new terravo::model::shape::RxShapeAttributeValue(30000 + zone, zone, 0, 0, zone);
      value->set_color(zone % soil_types + 1);
      attribute->add_value(value);
    }
  }
  rx->add_attribute(attribute);
  rx->update_zone_values(attribute);
  return std::make_shared<terravo::model::ShapeField>(rx, factory);
}

void run_express_map(benchmark::State& state, int columns, int rows, int soil_types) {
  ::logging::NullLogger logger;
  const std::shared_ptr<const terravo::model::TerravoField> field = grid_field(columns, rows, soil_types, &logger);
  const terravo::model::RxAttribute* attribute = field->get_rx()->get_attribute("RATE");
  ::MapColorTable colours(static_cast<std::size_t>(columns * rows + 2));
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i].rgb565[0] = static_cast<uint16_t>(i * 2654435761u);
  Gui::TerravoExpressMap map(&logger);
  const bool made = map.fit_map_view({kExpressBenchSouth + kExpressBenchHeight, kExpressBenchWest},
                                 {kExpressBenchSouth, kExpressBenchWest + kExpressBenchWidth}) &&
                    map.make_map_surface();
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  if (!made) {
    state.SkipWithError("the map could not be made");
    return;
  }
  for (auto _ : state) {
    map.render(field, attribute, colours);
    benchmark::DoNotOptimize(map.surface());
  }
}

void BM_TerravoExpressMapThousandZones(benchmark::State& state) { run_express_map(state, 40, 25, 25); }
void BM_TerravoExpressMapOneZone(benchmark::State& state) { run_express_map(state, 1, 1, 1); }
void BM_TerravoExpressMapThousandSoilTypes(benchmark::State& state) { run_express_map(state, 40, 25, 1000); }

BENCHMARK(BM_TerravoExpressMapThousandZones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerravoExpressMapOneZone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerravoExpressMapThousandSoilTypes)->Unit(benchmark::kMillisecond);

}  // namespace
