// The prescription: named attributes (names compared without regard to
// ASCII case) and zones that take one value per attribute.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_extents.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/rx_zone.h"

namespace terravo::model {

// Byte-wise after the C locale's tolower; a prefix comes first.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

class Rx {
 public:
  Rx() = default;
  Rx(const Rx&) = delete;
  Rx& operator=(const Rx&) = delete;
  virtual ~Rx() = default;

  // Takes ownership; replaces (and destroys) an attribute of the same name.
  void add_attribute(RxAttribute* attribute);
  RxAttribute* get_attribute(const std::string& name) const;
  std::vector<RxAttribute*> get_attributes() const;
  // Takes ownership.
  void add_zone(RxZone* zone) { zones_.emplace_back(zone); }
  std::vector<RxZone*> get_zones() const;
  geo::GeoExtents* get_extents() const { return extents_.get(); }
  // Takes ownership.
  void set_extents(geo::GeoExtents* extents) { extents_.reset(extents); }

  // Every attribute in name order into every zone in list order.
  void update_zone_values();
  void update_zone_values(RxAttribute* attribute);
  std::vector<RxZone*> get_zones_with_value(const RxAttribute* attribute) const;
  // The area-weighted mean rate over the zones holding the name, 0 if none.
  double average_zone_value(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<RxAttribute>, CaseInsensitiveLess> attributes_;
  std::vector<std::unique_ptr<RxZone>> zones_;
  std::unique_ptr<geo::GeoExtents> extents_;
};

}  // namespace terravo::model
