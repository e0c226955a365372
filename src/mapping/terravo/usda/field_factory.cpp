/*
 * Builds a field by reading the soil shapes through a handler that clips them to the boundary,
 * turning the clipped pieces into zones, and joining these to the survey tables by map unit key.
 * The steps share members, which fixes their order: process_zones fills keys_ and zones_by_key_,
 * assign_map_units uses both to fill map_units_, and the attributes are made from map_units_. On
 * success the prescription, both geometry factories, the boundary and the map units are released
 * into the new field, which leaves this object without the factory it would need for another.
 */
#include "mapping/terravo/usda/field_factory.h"

#include <fstream>
#include <utility>

#include "debuglog/debug_log.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/shapefile/shape_exceptions.h"
#include "mapping/terravo/shapefile/shape_file.h"
#include "mapping/terravo/usda/soil_survey_files.h"
#include "platform/clock.h"

namespace terravo::usda {
namespace {

using terravo::model::vtlml::Client;
using terravo::model::vtlml::Component;
using terravo::model::vtlml::Farm;
using terravo::model::vtlml::MapUnit;
using terravo::model::vtlml::SoilTypeRxAttribute;
using terravo::model::vtlml::SoilTypeRxAttributeValue;
using terravo::model::vtlml::VTLMLField;
using terravo::model::vtlml::VTLMLZone;

std::string field_factory_points_text(const geo::GeoPoly& poly) {
  geo::GeoSequence points;
  poly.get_sequence(&points);
  return points.to_string();
}

// A copy of poly that keeps copies of its holes, so that a zone does not
// cover the soil inside them.
geo::GeoPoly* clone_with_holes(const geo::GeoPoly& poly) {
  geo::GeoPoly* copy = poly.clone();
  // The holes are cloned as well, because process_zones frees the source polygons while the zone
  // made from this copy lives on.
  for (const geo::GeoPoly* hole : poly.get_interiors()) copy->add_interior(hole->clone());
  return copy;
}

}  // namespace

FieldFactory::FieldFactory(std::string data_set_folder, geo::GeoFactory* factory, ::logging::ILogger* logger,
                           geo::GeoPolyHandler* listener)
    : data_set_folder_(std::move(data_set_folder)), factory_(factory), logger_(logger), listener_(listener) {}

FieldFactory::~FieldFactory() = default;

NewFieldResult* FieldFactory::create_field(geo::GeoMultipartPoly* boundary, Client* client, Farm* farm,
                                           bool create_liquid, const std::string& field_name, double liquid_rate) {
  logger_->log_trace("FieldFactory create_field");
  // The three arguments are owned from here on, so those not released into a field are freed on
  // return.
  std::unique_ptr<geo::GeoMultipartPoly> field_boundary(boundary);
  std::unique_ptr<Client> field_client(client);
  std::unique_ptr<Farm> field_farm(farm);
  auto* result = new NewFieldResult();
  // Remembered now because field_boundary is replaced below, and the final status must still tell
  // that the original was not valid.
  const bool corrected = !field_boundary->is_valid();
  try {
    if (corrected) field_boundary = corrected_boundary(*field_boundary);
    // The level is tested first because the points text would otherwise be built for each polygon
    // even when tracing is off.
    if (logger_->level() >= ::logging::kLogTrace) {
      for (const geo::GeoPoly* poly : field_boundary->get_polys()) {
        logger_->log_trace("%s: %s", "Field creation boundary", field_factory_points_text(*poly).c_str());
      }
    }
    // A data set without a working folder has none to look in (not "/spatial").
    const std::string shape_path =
        data_set_folder_.empty() ? std::string() : find_shape_file(data_set_folder_, logger_);
    // This status stands when no shapefile is found.
    int32_t status = NewFieldResult::kNoField;
    if (!shape_path.empty()) {
      // The handler borrows the boundary and the factory; its scope ends before both are released
      // into the field further down.
      ClippingShapePolyHandler handler(field_boundary.get(), factory_.get(), logger_);
      handler.set_listener(listener_);
      status = read_soil_shapes(shape_path, handler);
      if (status == NewFieldResult::kCreated) {
        rx_ = std::make_unique<terravo::model::Rx>();
        process_zones(handler);
        // The shapefile may read well and still leave nothing inside the boundary; going back to
        // kNoField skips the building of the field.
        if (rx_->get_zones().empty()) status = NewFieldResult::kNoField;
      }
    }
    if (status == NewFieldResult::kCreated) {
      // Map units must be loaded before they can get ids or attribute values, and zone values are
      // updated last, when the zones have their map units and the attributes are in place.
      assign_map_units();
      uniquely_id_map_units();
      // Both attributes draw value ids from this one counter, so no id repeats: with three map
      // units, population takes 0 to 2 and liquid 3 to 5.
      int32_t counter = 0;
      rx_->add_attribute(create_soil_type_attribute(counter));
      if (create_liquid) rx_->add_attribute(create_liquid_attribute(counter, liquid_rate));
      rx_->update_zone_values();
      auto* field = new VTLMLField(rx_.release(), field_name, field_client.release(), field_farm.release(),
                                   factory_.release(), 1);
      // The zone geometries were made by this factory, so it goes along with the zones and must
      // live as long as they do.
      field->keep_zone_factory(zone_factory_.release());
      field->set_boundary(field_boundary.release());
      // The attribute values hold plain pointers to these map units, so the units move to the
      // field that also gets the prescription.
      for (auto& entry : map_units_) field->add_map_unit(entry.second.release());
      // After the releases the entries hold only null pointers.
      map_units_.clear();
      result->set_field(field);
    }
    result->set_status(status);
  } catch (const geo::GeoTopologyException& error) {
    logger_->log_error("FieldFactory create_field: %s", error.what());
    // The line that stores the status was jumped over, so it is set here; the caller gets a
    // result, not an exception.
    result->set_status(NewFieldResult::kNoField);
  }
  // The flag is added to the outcome: kCreated (1) becomes 5, while kNoField (6) already contains
  // the bit and stays 6. Comparing the status with kCreated for equality therefore misses a field
  // made from a corrected boundary.
  if (corrected) result->set_status(result->get_status() | NewFieldResult::kBoundaryCorrected);
  logger_->log_trace("FieldFactory exiting create_field");
  return result;
}

// Each polygon is judged alone, so one bad polygon does not alter the valid ones. A hull can cover
// more ground than the outline it replaces: the crossed outline (0,0), (2,2), (2,0), (0,2)
// encloses two triangles with a total area of 2, and its hull is the square of area 4.
std::unique_ptr<geo::GeoMultipartPoly> FieldFactory::corrected_boundary(const geo::GeoMultipartPoly& boundary) const {
  std::unique_ptr<geo::GeoMultipartPoly> corrected(factory_->create_multipart_poly());
  const bool tracing = logger_->level() >= ::logging::kLogTrace;
  for (const geo::GeoPoly* poly : boundary.get_polys()) {
    geo::GeoPoly* replacement = nullptr;
    if (poly->is_valid()) {
      replacement = poly->clone();
      if (tracing) logger_->log_trace("Copied poly: %s", field_factory_points_text(*replacement).c_str());
    } else {
      replacement = poly->get_convex_hull();
      if (tracing) logger_->log_trace("Hulled polygon: %s", field_factory_points_text(*replacement).c_str());
    }
    corrected->add_poly(replacement);
  }
  return corrected;
}

// Failures come in two forms, a thrown exception or an error the handler has noted, and both are
// turned into a status here so that create_field need not catch shape exceptions.
int32_t FieldFactory::read_soil_shapes(const std::string& shape_path, ClippingShapePolyHandler& handler) {
  shapefile::ShapeFileConfig config{shape_path, dbf_path_for(shape_path), &handler, factory_.get(), logger_, 0, true};
  try {
    shapefile::ShapeFile(config).read();
  } catch (const shapefile::ShapeErrorException& error) {
    logger_->log_error("FieldFactory create_field: %s", error.what());
    return NewFieldResult::kShapeInError;
  } catch (const shapefile::ShapeException& error) {
    logger_->log_error("FieldFactory create_field: %s", error.what());
    return NewFieldResult::kNoField;
  }
  // A read that ends without an exception may still have met a shape in error, so the handler is
  // asked once reading is over.
  return handler.has_error() ? NewFieldResult::kShapeInError : NewFieldResult::kCreated;
}

// Makes one zone per clipped piece, not per shape. If the boundary cuts the first shape in two and
// leaves the second whole, the zones are built with index 0, 0 and 1; the first two share a key
// and so get the same map unit.
void FieldFactory::process_zones(ClippingShapePolyHandler& handler) {
  logger_->log_trace("FieldFactory process_zones");
  geo::GeoFactoryProvider provider(logger_);
  zone_factory_.reset(provider.get_factory());
  int32_t index = 0;
  for (shapefile::ShapePoly* shape : handler.get_polys()) {
    const std::string key = shape->get_attribute("MUKEY").get_value();
    // The key is recorded per shape, so keys_ may hold repeats; the map in zones_by_key_ brings
    // the zones of equal keys together.
    keys_.push_back(key);
    // The pieces are taken from the shape and freed at the end of this turn of the loop, which is
    // why the zones get copies.
    const std::unique_ptr<geo::GeoMultipartPoly> pieces(shape->take_inner());
    const std::vector<geo::GeoPoly*> polys = pieces->get_polys();
    debug_printf(DLOG_TS "Zone %d poly count = %d\n", get_current_time_us(), index, static_cast<int>(polys.size()));
    for (const geo::GeoPoly* poly : polys) {
      geo::GeoMultipartPoly* geometry = zone_factory_->create_multipart_poly();
      geometry->add_poly(clone_with_holes(*poly));
      auto* zone = new VTLMLZone(index, geometry, nullptr);
      rx_->add_zone(zone);
      // These are borrowed pointers to zones already given to rx_, kept only until
      // assign_map_units has used them.
      zones_by_key_[key].push_back(zone);
    }
    ++index;
  }
  logger_->log_trace("FieldFactory exiting process_zones");
}

// For the folder "/data/soil_a" and the name "comp.txt" this gives
// "/data/soil_a/tabular/comp.txt".
std::string FieldFactory::table_path(const char* name) const { return data_set_folder_ + "/tabular/" + name; }

void FieldFactory::assign_map_units() {
  logger_->log_trace("FieldFactory assign_map_units");
  std::ifstream table;
  dao::open_survey_table(table_path("mapunit.txt"), table, logger_);
  dao::USDADao(logger_).get_map_units(&table, keys_, map_units_);
  for (const auto& [key, zones] : zones_by_key_) {
    const auto found = map_units_.find(key);
    if (found == map_units_.end()) {
      // The zones of an unmatched key stay in the prescription; they just get no map unit here.
      logger_->log_error("No map unit for key: %s", key.c_str());
      continue;
    }
    for (VTLMLZone* zone : zones) {
      // Zones with the same key share one map unit, which map_units_ owns until the field takes
      // it.
      zone->set_map_unit(found->second.get());
      logger_->log_trace("Assigning map unit: %s to zone %d", key.c_str(), zone->get_id());
    }
  }
  zones_by_key_.clear();
  // Components and their yields are attached before the calculations below, so that these can take
  // them into account.
  assign_components();
  for (auto& entry : map_units_) {
    entry.second->calculate_productivity();
    entry.second->calculate_prod_index();
  }
  logger_->log_trace("FieldFactory exiting assign_map_units");
}

// The yield table is read once for all components, keyed by component.
void FieldFactory::assign_components() {
  logger_->log_trace("FieldFactory assign_components");
  const dao::USDADao dao(logger_);
  dao::Components components;
  {
    std::ifstream table;
    dao::open_survey_table(table_path("comp.txt"), table, logger_);
    dao.get_components(&table, keys_, components);
  }
  std::vector<std::string> component_keys;
  component_keys.reserve(components.size());
  // The yield table is filtered by these keys, so the components have to be read first.
  for (const auto& component : components) component_keys.push_back(component->get_key());
  dao::ComponentYields yields;
  {
    std::ifstream table;
    dao::open_survey_table(table_path("ccrpyd.txt"), table, logger_);
    dao.get_crop_yields(&table, component_keys, yields);
  }
  for (auto& component : components) {
    const auto found_yields = yields.find(component->get_key());
    // Yields are attached while the component is still held here; the release below gives it away.
    if (found_yields != yields.end()) assign_yield(*component, found_yields->second);
    const auto unit = map_units_.find(component->get_map_unit_key());
    // A component without a map unit stays in the local vector and is freed, with its yields, on
    // return.
    if (unit == map_units_.end()) continue;
    logger_->log_trace("Adding component %s to map unit: %s", component->get_key().c_str(), unit->first.c_str());
    unit->second->add_component(component.release());
  }
  logger_->log_trace("FieldFactory exiting assign_components");
}

// Moves yields, in file order, to the component.
void FieldFactory::assign_yield(Component& component, dao::CropYields& yields) {
  logger_->log_trace("FieldFactory assign_yield");
  for (auto& yield : yields) {
    logger_->log_trace("Adding yield: %s to component: %s", yield->get_yield_key().c_str(), component.get_key().c_str());
    component.add_yield(yield.release());
  }
  // Only null pointers are left after the releases. The map entry itself remains, so a second
  // component with the same key would find an empty list.
  yields.clear();
  logger_->log_trace("FieldFactory exiting assign_yield");
}

void FieldFactory::uniquely_id_map_units() {
  logger_->log_trace("FieldFactory uniquely_id_map_units");
  int32_t id = 0;
  // The ids follow the map's order, which sorts keys as text: "10" comes before "9", so these two
  // get ids 0 and 1.
  for (auto& entry : map_units_) entry.second->set_id(id++);
  logger_->log_trace("FieldFactory exiting uniquely_id_map_units");
}

SoilTypeRxAttribute* FieldFactory::create_soil_type_attribute(int32_t& counter) {
  logger_->log_trace("FieldFactory create_soil_type_attribute");
  // The population rate starts at 0.0 for each map unit, whereas the liquid rate comes from the
  // caller.
  SoilTypeRxAttribute* attribute =
      create_attribute("population", terravo::model::RxAttribute::kSeed, "Seeds/Acre", 0.0, counter);
  logger_->log_trace("FieldFactory exiting create_soil_type_attribute");
  return attribute;
}

SoilTypeRxAttribute* FieldFactory::create_liquid_attribute(int32_t& counter, double liquid_rate) {
  logger_->log_trace("FieldFactory create_liquid_attribute");
  SoilTypeRxAttribute* attribute =
      create_attribute("liquid", terravo::model::RxAttribute::kLiquid, "Gallons/Acre", liquid_rate, counter);
  logger_->log_trace("FieldFactory exiting create_liquid_attribute");
  return attribute;
}

SoilTypeRxAttribute* FieldFactory::create_attribute(const char* name, int32_t type, const char* units, double rate,
                                                    int32_t& counter) {
  auto* attribute = new SoilTypeRxAttribute(name, type, units, logger_, 0, 0.0F);
  // Each value points at a map unit without owning it, so the units must outlive the attribute.
  // The counter is a reference, and the next attribute goes on from where this one stops.
  for (auto& entry : map_units_) attribute->add_sorted_value(new SoilTypeRxAttributeValue(rate, counter++, entry.second.get()));
  return attribute;
}

}  // namespace terravo::usda
