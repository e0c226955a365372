// Creates a soil-map field from a field boundary and an unpacked
// soil-survey data set: the soil polygons cut to the boundary become zones,
// the survey tables give each zone's map unit, and the prescription gets a
// "population" attribute and, on request, a "liquid" attribute with one
// value per map unit.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/usda/clipping_shape_poly_handler.h"
#include "mapping/terravo/usda/dao/usda_dao.h"
#include "mapping/terravo/usda/new_field_result.h"

namespace terravo::usda {

class FieldFactory {
 public:
  // Takes the factory, which made the boundary that create_field is given:
  // the created field takes both on. Logger and listener are not owned; the
  // listener receives the clipped soil polygons and may be null.
  FieldFactory(std::string data_set_folder, geo::GeoFactory* factory, ::logging::ILogger* logger,
               geo::GeoPolyHandler* listener);
  FieldFactory(const FieldFactory&) = delete;
  FieldFactory& operator=(const FieldFactory&) = delete;
  virtual ~FieldFactory();

  // Called once per factory. Takes boundary, client and farm: the created
  // field takes them on. The result is new and owned by the caller.
  NewFieldResult* create_field(geo::GeoMultipartPoly* boundary, terravo::model::vtlml::Client* client,
                               terravo::model::vtlml::Farm* farm, bool create_liquid, const std::string& field_name,
                               double liquid_rate);

 private:
  using ZoneList = std::vector<terravo::model::vtlml::VTLMLZone*>;

  // The boundary itself when valid, else a new one of every polygon's
  // exterior, hulled when that polygon is not valid.
  std::unique_ptr<geo::GeoMultipartPoly> corrected_boundary(const geo::GeoMultipartPoly& boundary) const;
  // Reads the soil shapefile; the status of a field that may be made, or
  // why none can be.
  int32_t read_soil_shapes(const std::string& shape_path, ClippingShapePolyHandler& handler);
  void process_zones(ClippingShapePolyHandler& handler);
  void assign_map_units();
  void assign_components();
  void assign_yield(terravo::model::vtlml::Component& component, dao::CropYields& yields);
  void uniquely_id_map_units();
  terravo::model::vtlml::SoilTypeRxAttribute* create_soil_type_attribute(int32_t& counter);
  terravo::model::vtlml::SoilTypeRxAttribute* create_liquid_attribute(int32_t& counter, double liquid_rate);
  // An attribute with one value of rate per map unit, ids from counter on.
  terravo::model::vtlml::SoilTypeRxAttribute* create_attribute(const char* name, int32_t type, const char* units,
                                                               double rate, int32_t& counter);
  std::string table_path(const char* name) const;

  std::string data_set_folder_;
  std::unique_ptr<geo::GeoFactory> factory_;
  ::logging::ILogger* logger_;
  geo::GeoPolyHandler* listener_;
  // What one create_field builds, the prescription destroyed first: the
  // zones' factory outlives the zones, the map units the values.
  std::unique_ptr<geo::GeoFactory> zone_factory_;
  dao::MapUnits map_units_;
  std::map<std::string, ZoneList> zones_by_key_;
  std::vector<std::string> keys_;
  std::unique_ptr<terravo::model::Rx> rx_;
};

}  // namespace terravo::usda
