/*
 * Builds the field model from the bottom up: a mapper turns what its element collected into one
 * object, which the parent's mapper takes out by name or kind, until FieldMapper assembles the
 * whole. Map units take a second path, because rate values and zones refer to them by id:
 * MapUnitsMapper puts them into a table shared by the parse and leaves just a reference in the
 * collection. A file must therefore give its map units before the elements that name them. At the
 * end FieldMapper passes ownership of the units from the table to the field.
 */
#include "mapping/terravo/vtlml/vtlml_mappers.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "mapping/geo/geo_topology_exception.h"
#include "mapping/maps/vtlml_text_pass.h"
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/vtlml/vtlml_numbers.h"

namespace terravo::vtlml {
namespace {

using namespace terravo::model;
using namespace terravo::model::vtlml;
using xmlparser::CollectedValues;
using xmlparser::KeyedValues;
using xmlparser::make_value;
using xmlparser::TagValueContainer;
using xmlparser::Value;

// Names the shared table of map units. The child "mapUnits" that FieldMapper takes from its own
// values is a different thing: the collection of references to those units.
constexpr const char* kMapUnitTableName = "mapUnits";

// The cast is unchecked, so container must really be a keyed one; the mappers that call this
// derive from KeyedMapper.
KeyedValues& keyed_values(TagValueContainer& container) {
  return static_cast<xmlparser::KeyedTagValueContainer&>(container).values();
}

CollectedValues& collected_values(TagValueContainer& container) {
  return static_cast<xmlparser::CollectionTagValueContainer&>(container).values();
}

// Gives null both when no map unit has been read yet and when the id is unknown. The unit stays
// owned by the table.
MapUnit* map_unit_by_id(const TagValueContainer& container, int32_t id) {
  const MapUnitTable* table = container.shared().get<MapUnitTable>(kMapUnitTableName);
  if (table == nullptr) return nullptr;
  const auto found = table->by_id.find(id);
  return found == table->by_id.end() ? nullptr : found->second;
}

// "longitude latitude" (or one number for both).
geo::GeoPoint corner_of(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    const double both = decimal_of(text);
    return {both, both};
  }
  // GeoPoint takes latitude first, so the halves swap: "-93.5 41.2" becomes {41.2, -93.5}.
  return {decimal_of(text.substr(blank + 1)), decimal_of(text.substr(0, blank))};
}

// "longitude,latitude[,...]" tokens separated by white space; more than a
// VTLML ring may hold throw.
void add_coordinates(const std::string& text, geo::GeoSequence& sequence) {
  // at marks where the next token is sought. The isspace arguments are cast to unsigned char
  // because a negative char value would be undefined behaviour there.
  std::size_t at = 0;
  std::size_t count = 0;
  while (at < text.size()) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    std::size_t end = at;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
    // Trailing white space leads here with no text left; stopping now keeps an empty token from
    // becoming a point.
    if (end == at) break;
    // Counting before parsing lets a ring of exactly kVtlmlMaxRingPoints through and throws on the
    // next token. PolygonMapper does not catch this, so the exception leaves its create_object.
    if (++count > Mapping::kVtlmlMaxRingPoints) {
      throw geo::GeoTopologyException("LinearRing of more than " + std::to_string(Mapping::kVtlmlMaxRingPoints) +
                                      " points");
    }
    const std::string token = text.substr(at, end - at);
    const std::size_t comma = token.find(',');
    if (comma == std::string::npos) {
      const double both = decimal_of(token);
      sequence.add_point(geo::GeoPoint(both, both));
    } else {
      sequence.add_point(geo::GeoPoint(decimal_of(token.substr(comma + 1)), decimal_of(token.substr(0, comma))));
    }
    at = end;
  }
}

// Both corners are new points, so the copy shares neither with extents, whose own corners must not
// be null.
std::unique_ptr<geo::GeoExtents> copied_extents(const geo::GeoFactory& factory, const geo::GeoExtents& extents) {
  return std::unique_ptr<geo::GeoExtents>(
      factory.create_extents(new geo::GeoPoint(*extents.get_min()), new geo::GeoPoint(*extents.get_max())));
}

// The field's boundary from a single-polygon boundary record.
std::unique_ptr<geo::GeoMultipartPoly> boundary_of_record(const geo::GeoFactory& factory, BoundaryRecord& record) {
  // Moves both parts out of the record. A missing polygon leaves the boundary without parts, and a
  // missing envelope is passed on as null.
  std::unique_ptr<geo::GeoMultipartPoly> boundary(factory.create_multipart_poly());
  if (record.polygon != nullptr) boundary->add_poly(record.polygon.release());
  boundary->set_extents(record.envelope.release());
  return boundary;
}

}  // namespace

// Attributes, zones and the id are required and are checked in that order, before the field
// exists; lacking one of them gives null. The name, acres, client, farm, boundary and map units
// may be missing.
std::unique_ptr<Value> FieldMapper::create_object(TagValueContainer& container) {
  logger()->log_trace("FieldMapper create_object");
  KeyedValues& values = keyed_values(container);
  auto rx = std::make_unique<Rx>();
  if (auto prescription = values.take_value<KeyedValues>("mapUnitVRPrescription")) {
    if (auto attributes = prescription->take_value<CollectedValues>("attributes")) {
      for (auto& attribute : attributes->take_all<SoilTypeRxAttribute>()) {
        logger()->log_trace("VR attribute: %s id: %d", attribute->get_name().c_str(), attribute->get_id());
        rx->add_attribute(attribute.release());
      }
    } else {
      logger()->log_error("No vr attributes found");
    }
  } else {
    logger()->log_error("Unable to retrieve mapUnitVRPrescription");
  }
  if (rx->get_attributes().empty()) {
    logger()->log_error("No rx attributes defined");
    return nullptr;
  }
  if (auto config = values.take_value<KeyedValues>("vrConfig")) {
    if (auto zones = config->take_value<CollectedValues>("zones")) {
      for (auto& zone : zones->take_all<VTLMLZone>()) rx->add_zone(zone.release());
    } else {
      logger()->log_error("Unable to retrieve zones.");
    }
  } else {
    logger()->log_error("Unable to retrive vrConfig.");
  }
  if (rx->get_zones().empty()) {
    logger()->log_error("No management zones defined");
    return nullptr;
  }
  std::unique_ptr<std::string> name = values.take_value<std::string>("name");
  if (name == nullptr) logger()->log_trace("Null name");
  const std::unique_ptr<std::string> id = values.take_value<std::string>("id");
  if (id == nullptr) {
    logger()->log_trace("Null id");
    // Dropping the released entry destroys the table together with the map units it owns.
    container.shared().release(kMapUnitTableName);
    return nullptr;
  }
  // The field takes over the geometry factory here, so the code below gets it from the field and
  // no longer from container. A missing client or farm goes in as null.
  auto field = std::make_unique<VTLMLField>(
      rx.release(), name == nullptr ? "Default Field" : *name, values.take_value<Client>("client").release(),
      values.take_value<Farm>("farm").release(), container.take_geom_factory().release(), integer_of(*id));
  if (auto acres = values.take_value<std::string>("tillableAcres")) field->set_tillable_acres(float_of(*acres));
  const geo::GeoFactory& factory = *field->get_geom_factory();
  std::unique_ptr<geo::GeoMultipartPoly> boundary;
  // A single-polygon boundary wins; the multi-part one is looked at only when there is no such
  // record.
  if (auto record = values.take_value<BoundaryRecord>("exteriorBoundary")) {
    boundary = boundary_of_record(factory, *record);
  } else {
    boundary = values.take_value<geo::GeoMultipartPoly>("exteriorMultiBoundary");
  }
  // The extents are copied because the boundary keeps its own, and this has to come before the
  // next line gives the boundary away.
  if (boundary != nullptr) field->set_extents(copied_extents(factory, *boundary->get_extents()).release());
  field->set_boundary(boundary.release());
  const std::unique_ptr<Value> table_value = container.shared().release(kMapUnitTableName);
  const std::unique_ptr<MapUnitTable> table = xmlparser::take<MapUnitTable>(table_value.get());
  if (auto units = values.take_value<CollectedValues>("mapUnits"); units != nullptr && table != nullptr) {
    // Leads from a unit's address to the slot that owns it, so that units are handed over in the
    // order of the references. The slot addresses hold because table->units does not grow here.
    std::unordered_map<const MapUnit*, std::unique_ptr<MapUnit>*> owners;
    for (auto& owned : table->units) owners.emplace(owned.get(), &owned);
    for (const auto& ref : units->take_all<MapUnitRef>()) {
      const auto owner = owners.find(ref->unit);
      // A slot is null once released, so a second reference to the same unit adds nothing.
      if (owner != owners.end() && *owner->second != nullptr) field->add_map_unit(owner->second->release());
    }
  }
  if (table != nullptr) {
    // Zones and rate values may point to units that no reference claimed. The field keeps those
    // too, or they would die with the table and leave the pointers dangling.
    for (auto& owned : table->units) {
      if (owned != nullptr) field->keep_map_unit(owned.release());
    }
  }
  // Unlike missing attributes or zones, a missing boundary or an empty unit list is logged and the
  // field is still returned.
  if (field->get_boundary() == nullptr) logger()->log_error("Null boundary");
  if (field->get_map_units().empty()) logger()->log_error("Null map units");
  logger()->log_trace("FieldMapper exiting create_object");
  return make_value(std::move(field));
}

// A missing id becomes 0 and a missing name "Default Client", so an empty element still gives a
// client.
std::unique_ptr<Value> ClientMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  return make_value(
      std::make_unique<Client>(integer_of(values.take_text("id", "0")), values.take_text("name", "Default Client")));
}

std::unique_ptr<Value> FarmMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  return make_value(
      std::make_unique<Farm>(integer_of(values.take_text("id", "0")), values.take_text("name", "Default Farm")));
}

std::unique_ptr<Value> EnvelopeMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const std::unique_ptr<std::string> upper = values.take_value<std::string>("upperCorner");
  const std::unique_ptr<std::string> lower = values.take_value<std::string>("lowerCorner");
  if (upper == nullptr || lower == nullptr) {
    logger()->log_trace("Envelope without both corners");
    return nullptr;
  }
  // The lower corner goes first, as the minimum, and the upper second, the same order that
  // copied_extents uses.
  return make_value(std::unique_ptr<geo::GeoExtents>(container.get_geom_factory()->create_extents(
      new geo::GeoPoint(corner_of(*lower)), new geo::GeoPoint(corner_of(*upper)))));
}

// The order of the rings decides their role, not their element names: the first one with
// coordinates becomes the outline and later ones its holes. A file therefore has to list the
// exterior before the interiors.
std::unique_ptr<Value> PolygonMapper::create_object(TagValueContainer& container) {
  const geo::GeoFactory& factory = *container.get_geom_factory();
  std::unique_ptr<geo::GeoPoly> result;
  for (auto& ring : collected_values(container).take_all<KeyedValues>()) {
    const std::unique_ptr<KeyedValues> linear_ring = ring->take_value<KeyedValues>("LinearRing");
    if (linear_ring == nullptr) continue;
    const std::unique_ptr<std::string> coordinates = linear_ring->take_value<std::string>("coordinates");
    if (coordinates == nullptr) {
      logger_->log_trace("LinearRing without coordinates");
      continue;
    }
    // The sequence stays owned here and is freed at the end of the round; create_poly gets a plain
    // pointer to it.
    const std::unique_ptr<geo::GeoSequence> sequence(factory.create_sequence());
    add_coordinates(*coordinates, *sequence);
    std::unique_ptr<geo::GeoPoly> poly(factory.create_poly(sequence.get()));
    if (result == nullptr) {
      result = std::move(poly);
    } else {
      // A hole's area is worked out before the outline takes it, the outline's own after the loop,
      // when its holes are in place.
      poly->calculate_area();
      result->add_interior(poly.release());
    }
  }
  if (result == nullptr) return nullptr;
  result->calculate_area();
  return make_value(std::move(result));
}

// Members without a polygon are skipped; if none has one, the result is an empty shape and not
// null.
std::unique_ptr<Value> MultiPolygonMapper::create_object(TagValueContainer& container) {
  std::unique_ptr<geo::GeoMultipartPoly> shape(container.get_geom_factory()->create_multipart_poly());
  for (auto& member : collected_values(container).take_all<KeyedValues>()) {
    if (std::unique_ptr<geo::GeoPoly> polygon = member->take_value<geo::GeoPoly>("Polygon")) {
      shape->add_poly(polygon.release());
    } else {
      logger_->log_trace("polygonMember without a polygon");
    }
  }
  return make_value(std::move(shape));
}

std::unique_ptr<Value> MultiBoundaryMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  std::unique_ptr<geo::GeoExtents> envelope = values.take_value<geo::GeoExtents>("Envelope");
  std::unique_ptr<geo::GeoMultipartPoly> shape = values.take_value<geo::GeoMultipartPoly>("MultiPolygon");
  // The shape is required, the envelope is not: without one, set_extents is given null.
  if (shape == nullptr) return nullptr;
  shape->set_extents(envelope.release());
  return make_value(std::move(shape));
}

// Serves both the field's exteriorBoundary and a zone's geometry. A record comes back even when
// both parts are missing, so its takers check the parts themselves.
std::unique_ptr<Value> BoundaryMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  auto record = std::make_unique<BoundaryRecord>();
  record->envelope = values.take_value<geo::GeoExtents>("Envelope");
  record->polygon = values.take_value<geo::GeoPoly>("Polygon");
  if (record->polygon != nullptr && record->envelope != nullptr) {
    // The polygon gets a clone because the record keeps its envelope, which boundary_of_record
    // later gives to the whole field boundary.
    record->polygon->set_extents(record->envelope->clone());
  }
  return make_value(std::move(record));
}

std::unique_ptr<Value> MapUnitsMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const std::unique_ptr<std::string> id = values.take_value<std::string>("id");
  if (id == nullptr) {
    logger()->log_trace("Map unit without id");
    return nullptr;
  }
  auto unit =
      std::make_unique<MapUnit>(values.take_text("muKey"), values.take_text("muSym"), values.take_text("muName"),
                                logger(), integer_of(*id), hex_of(values.take_text("legendColor", "000000")));
  if (auto components = values.take_value<CollectedValues>("components")) {
    for (auto& component : components->take_all<Component>()) unit->add_component(component.release());
  }
  unit->calculate_productivity();
  unit->calculate_prod_index();
  MapUnitTable* table = container.shared().get<MapUnitTable>(kMapUnitTableName);
  // The first map unit of a parse creates the table. Its value is moved into the shared store, so
  // the pointer is fetched from there again.
  if (table == nullptr) {
    container.shared().put(kMapUnitTableName, make_value(std::make_unique<MapUnitTable>()));
    table = container.shared().get<MapUnitTable>(kMapUnitTableName);
  }
  auto ref = std::make_unique<MapUnitRef>(MapUnitRef{unit.get()});
  // With a repeated id the later unit wins the lookup, while both stay owned in units and keep
  // their own references. The raw pointers survive the move below, since moving a unique_ptr does
  // not move the unit.
  table->by_id[unit->get_id()] = unit.get();
  table->units.push_back(std::move(unit));
  return make_value(std::move(ref));
}

std::unique_ptr<Value> ComponentMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  // No child is required: a missing pct_r is read as 100, cpi as 0 and id as -1.
  auto component = std::make_unique<Component>(
      values.take_text("coKey"), integer_of(values.take_text("pct_r", "100")), "temp", values.take_text("name"),
      integer_of(values.take_text("cpi", "0")), integer_of(values.take_text("id", "-1")));
  if (auto yields = values.take_value<CollectedValues>("cropYields")) {
    for (auto& yield : yields->take_all<CropYield>()) component->add_yield(yield.release());
  }
  return make_value(std::move(component));
}

std::unique_ptr<Value> YieldMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const auto id = values.take_value<std::string>("id");
  const auto key = values.take_value<std::string>("yieldKey");
  const auto crop = values.take_value<std::string>("cropName");
  const auto non_irr_yield = values.take_value<std::string>("nonIrrYield_r");
  const auto prod_index = values.take_value<std::string>("prodIndex");
  // The five children are required together, so a yield that lacks just prodIndex is dropped
  // whole.
  if (id == nullptr || key == nullptr || crop == nullptr || non_irr_yield == nullptr || prod_index == nullptr) {
    return nullptr;
  }
  auto yield = std::make_unique<CropYield>(*crop, float_of(*non_irr_yield), integer_of(*id));
  yield->set_prod_index(integer_of(*prod_index));
  yield->set_yield_key(*key);
  return make_value(std::move(yield));
}

std::unique_ptr<Value> RxMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const auto id = values.take_value<std::string>("id");
  const auto over_plant = values.take_value<std::string>("overPlantPct");
  if (id == nullptr || over_plant == nullptr) {
    logger()->log_trace("Attribute without id or overPlantPct");
    return nullptr;
  }
  // Exactly "Liquid" selects liquid; any other text, or no type at all, means seed.
  const int32_t type = values.take_text("type") == "Liquid" ? RxAttribute::kLiquid : RxAttribute::kSeed;
  auto attribute =
      std::make_unique<SoilTypeRxAttribute>(values.take_text("name"), type, values.take_text("uom", "Seeds/Acre"),
                                            logger(), integer_of(*id), float_of(*over_plant));
  if (auto list = values.take_value<CollectedValues>("values")) {
    for (auto& value : list->take_all<SoilTypeRxAttributeValue>()) {
      SoilTypeRxAttributeValue* added = value.release();
      attribute->add_sorted_value(added);
      // A value with a pivot value gives two entries, itself and a twin marked as inside the
      // pivot: two elements, one of them with a pivot value, make three entries.
      if (added->has_pivot_value()) {
        SoilTypeRxAttributeValue* twin = added->duplicate();
        twin->set_inside_pivot();
        attribute->add_sorted_value(twin);
      }
    }
  }
  return make_value(std::move(attribute));
}

std::unique_ptr<Value> RxAttributeMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const int32_t map_unit_id = integer_of(values.take_text("mapUnitId", "-1"));
  const auto id = values.take_value<std::string>("id");
  const auto rate = values.take_value<std::string>("value");
  const double pivot = decimal_of(values.take_text("pivotValue", "-1"));
  MapUnit* unit = map_unit_by_id(container, map_unit_id);
  // A value whose map unit is unknown is dropped, whereas ZoneMapper accepts a null unit. The map
  // unit pointer it stores is not owned.
  if (id == nullptr || rate == nullptr || unit == nullptr) return nullptr;
  auto value = std::make_unique<SoilTypeRxAttributeValue>(decimal_of(*rate), integer_of(*id), unit);
  value->set_pivot_value(pivot);
  return make_value(std::move(value));
}

std::unique_ptr<Value> ZoneMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const int32_t map_unit_id = integer_of(values.take_text("mapUnitId", "-1"));
  const auto id = values.take_value<std::string>("id");
  const bool inside_pivot = values.take_text("insidePivot") == "true";
  const auto record = values.take_value<BoundaryRecord>("geometry");
  if (id == nullptr || record == nullptr || record->polygon == nullptr) return nullptr;
  // geometry is a raw pointer until the zone takes it, so it is made after the checks above;
  // returning in between would leak it. The record's envelope is not passed on, but the polygon
  // carries a clone of it.
  geo::GeoMultipartPoly* geometry = container.get_geom_factory()->create_multipart_poly();
  geometry->add_poly(record->polygon.release());
  auto zone = std::make_unique<VTLMLZone>(integer_of(*id), geometry, map_unit_by_id(container, map_unit_id));
  if (inside_pivot) zone->set_inside_pivot();
  if (auto attributes = values.take_value<CollectedValues>("attributes")) {
    for (auto& value : attributes->take_all<VTLMLRxZoneValue>()) zone->add_value(value.release());
  }
  return make_value(std::move(zone));
}

std::unique_ptr<Value> AttributeMapper::create_object(TagValueContainer& container) {
  KeyedValues& values = keyed_values(container);
  const auto name = values.take_value<std::string>("name");
  const auto rate = values.take_value<std::string>("value");
  // A rate without a name, or a name without a rate, gives no zone value.
  if (name == nullptr || rate == nullptr) return nullptr;
  return make_value(std::make_unique<VTLMLRxZoneValue>(new RxDefaultZoneValue(*name, 0, decimal_of(*rate))));
}

}  // namespace terravo::vtlml
