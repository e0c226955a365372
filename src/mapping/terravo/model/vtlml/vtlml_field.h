// A field read from or written to VTLML: client, farm, boundary, soil map
// units and the prescription; it owns its whole model and the geometry
// factory that made its shapes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/model/vtlml/map_unit.h"

namespace terravo::model::vtlml {

// The shape of both a client and a farm: an id and a name.
class NamedParty {
 public:
  NamedParty(int32_t id, std::string name) : id_(id), name_(std::move(name)) {}
  virtual ~NamedParty() = default;
  int32_t get_id() const { return id_; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

 private:
  int32_t id_;
  std::string name_;
};

class Client : public NamedParty {
 public:
  using NamedParty::NamedParty;
};

class Farm : public NamedParty {
 public:
  using NamedParty::NamedParty;
};

class VTLMLField : public TerravoField {
 public:
  // Each takes ownership of what it is given.
  VTLMLField(Rx* rx, geo::GeoFactory* factory);
  VTLMLField(Rx* rx, std::string name, Client* client, Farm* farm, geo::GeoFactory* factory, int32_t id);
  VTLMLField(const VTLMLField&) = delete;
  VTLMLField& operator=(const VTLMLField&) = delete;
  ~VTLMLField() override;

  Rx* get_rx() const override { return rx_.get(); }
  geo::GeoExtents* get_extents() const override { return extents_.get(); }
  const std::string& get_name() const { return name_; }
  int32_t get_id() const { return id_; }
  void set_id(int32_t id) { id_ = id; }
  double get_tillable_acres() const { return tillable_acres_; }
  void set_tillable_acres(double acres) { tillable_acres_ = acres; }
  Client* get_client() const { return client_.get(); }
  void set_client(Client* client) { client_.reset(client); }
  Farm* get_farm() const { return farm_.get(); }
  void set_farm(Farm* farm) { farm_.reset(farm); }
  geo::GeoMultipartPoly* get_boundary() const { return boundary_.get(); }
  void set_boundary(geo::GeoMultipartPoly* boundary) { boundary_.reset(boundary); }
  void set_extents(geo::GeoExtents* extents) { extents_.reset(extents); }
  geo::GeoFactory* get_geom_factory() const { return factory_.get(); }
  // Takes ownership of a second factory that made some of the zones'
  // shapes; it lives as long as the field's shapes.
  void keep_zone_factory(geo::GeoFactory* factory) { zone_factory_.reset(factory); }

  // Takes ownership; a unit of the same key leaves the map but is kept
  // alive with the field, since zones and values may refer to it.
  void add_map_unit(MapUnit* map_unit);
  // Takes ownership of a unit outside the map that the model refers to.
  void keep_map_unit(MapUnit* map_unit) { kept_map_units_.emplace_back(map_unit); }
  // In ascending byte-wise key order.
  std::vector<MapUnit*> get_map_units() const;
  std::map<std::string, MapUnit*> get_map_unit_map() const;
  // Replaces the map units; the field takes ownership of the units given.
  void set_map_unit_map(const std::map<std::string, MapUnit*>& map_units);

 private:
  // Declared first so that they are destroyed last, after every shape they made.
  std::unique_ptr<geo::GeoFactory> factory_;
  std::unique_ptr<geo::GeoFactory> zone_factory_;
  std::unique_ptr<Rx> rx_;
  std::unique_ptr<Client> client_;
  std::unique_ptr<Farm> farm_;
  std::unique_ptr<geo::GeoMultipartPoly> boundary_;
  std::unique_ptr<geo::GeoExtents> extents_;
  std::string name_;
  int32_t id_ = 0;
  double tillable_acres_ = 0.0;
  std::map<std::string, std::unique_ptr<MapUnit>> map_units_;
  std::vector<std::unique_ptr<MapUnit>> kept_map_units_;
};

}  // namespace terravo::model::vtlml
