// A VTLML field for the file tests: three map units ("10", "100", "9"),
// a seed attribute with an inside-pivot twin, a liquid attribute, a
// boundary and two zones, one with a hole and one inside the pivot.
#pragma once

#include <memory>

#include "mapping/geo/geo_factory.h"
#include "mapping/geo/geo_test_shapes.h"
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/soil_units.h"

namespace sample_field {

using namespace terravo::model;
using namespace terravo::model::vtlml;

// Builds the field from the outside in: boundary, map units, attributes with their values, then
// zones. The numbers are fixed, so tests can compare against them.
inline VTLMLField* make(::logging::ILogger* logger) {
  geo::GeoFactoryProvider provider(logger);
  geo::GeoFactory* factory = provider.get_factory();
  auto* rx = new Rx();
  auto* field = new VTLMLField(rx, "North & <40>", new Client(3, "Smith"), new Farm(-1, "Home"), factory, 42);
  field->set_tillable_acres(120.5);
  auto* boundary = factory->create_multipart_poly();
  // release() gives up the smart pointer's hold, so the multipart polygon receives a raw pointer.
  // The same handover is used for the zones and the hole below.
  boundary->add_poly(rectangle(*factory, {41.25, -93.5}, {41.26, -93.49}).release());
  field->set_boundary(boundary);

  MapUnit* rich = make_map_unit("10", {{60, 80, {}}, {40, 0, {{"Corn", 85, 180.5f}}}}, logger, 1);
  rich->set_legend_color(16744448);
  MapUnit* poor = make_map_unit("100", {{100, 0, {}}}, logger, 2);
  poor->set_legend_color(65280);
  // This unit has no components, and neither a rate nor a zone refers to it, so it covers the case
  // of a map unit that is listed but unused.
  MapUnit* bare = make_map_unit("9", {}, logger, -1);
  bare->set_legend_color(0);
  field->add_map_unit(rich);
  field->add_map_unit(poor);
  field->add_map_unit(bare);

  auto* population = new SoilTypeRxAttribute("population", RxAttribute::kSeed, "Seeds/Acre", logger, 1, 2.5f);
  auto* outside = new SoilTypeRxAttributeValue(32000, 11, rich);
  population->add_sorted_value(outside);
  // The twin starts as a duplicate of the outside value and is flagged and changed before it is
  // added, so the sorted insert sees its final state. The first unit then has 32000 outside the
  // pivot and 28000 inside.
  SoilTypeRxAttributeValue* inside = outside->duplicate();
  inside->set_inside_pivot();
  inside->set_value(28000);
  population->add_sorted_value(inside);
  population->add_sorted_value(new SoilTypeRxAttributeValue(30000, 12, poor));
  rx->add_attribute(population);
  // The liquid attribute has no inside-pivot twins, unlike the seed attribute, so the pivot zone
  // meets both situations.
  auto* liquid = new SoilTypeRxAttribute("liquid", RxAttribute::kLiquid, "Gallons/Acre", logger, 2, 0.0f);
  liquid->add_sorted_value(new SoilTypeRxAttributeValue(5.25, 21, rich));
  liquid->add_sorted_value(new SoilTypeRxAttributeValue(4.5, 22, poor));
  rx->add_attribute(liquid);

  // This zone is the south-west quarter of the boundary. Its hole spans 0.001 degree each way and
  // starts 0.001 degree in from the south and west edges, so it touches no edge.
  auto* holed = rectangle(*factory, {41.25, -93.5}, {41.255, -93.495}).release();
  holed->add_interior(rectangle(*factory, {41.251, -93.499}, {41.252, -93.498}).release());
  auto* first_geometry = factory->create_multipart_poly();
  first_geometry->add_poly(holed);
  rx->add_zone(new VTLMLZone(1, first_geometry, rich));
  auto* second_geometry = factory->create_multipart_poly();
  second_geometry->add_poly(rectangle(*factory, {41.255, -93.495}, {41.26, -93.49}).release());
  // The pivot zone is the north-east quarter and shares its map unit with the first zone, so only
  // the pivot flag tells their seed rates apart.
  auto* pivot_zone = new VTLMLZone(2, second_geometry, rich);
  pivot_zone->set_inside_pivot();
  rx->add_zone(pivot_zone);
  auto* third_geometry = factory->create_multipart_poly();
  third_geometry->add_poly(rectangle(*factory, {41.25, -93.495}, {41.255, -93.49}).release());
  rx->add_zone(new VTLMLZone(3, third_geometry, poor));
  // Comes last because the zones, the attributes and their values must all be in place first.
  rx->update_zone_values();
  return field;
}

}  // namespace sample_field
