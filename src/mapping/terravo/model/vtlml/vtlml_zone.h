// The zone of a VTLML field: one soil type's polygons, inside or outside a
// centre pivot, taking its values from the soil-type attributes.
#pragma once

#include <cstdint>
#include <memory>

#include "mapping/terravo/model/rx_zone.h"
#include "mapping/terravo/model/vtlml/map_unit.h"

namespace terravo::model::vtlml {

class VTLMLRxZoneValue : public RxZoneValue {
 public:
  // Takes ownership of the delegate.
  explicit VTLMLRxZoneValue(RxDefaultZoneValue* delegate) : delegate_(delegate) {}
  std::string get_name() const override { return delegate_->get_name(); }
  double get_value() const override { return delegate_->get_value(); }
  int32_t get_color() const override { return delegate_->get_color(); }
  void set_value(double value) override { delegate_->set_value(value); }
  void set_color(int32_t color) override { delegate_->set_color(color); }

 private:
  std::unique_ptr<RxDefaultZoneValue> delegate_;
};

class VTLMLZone : public RxZone {
 public:
  // Takes ownership of geometry; the map unit (may be null) is not owned.
  VTLMLZone(int32_t id, geo::GeoMultipartPoly* geometry, MapUnit* map_unit)
      : RxZone(geometry), id_(id), map_unit_(map_unit) {}

  // attribute is a SoilTypeRxAttribute: its value for this zone's soil
  // and pivot side, if any, sets or creates the zone value.
  void apply_attribute(RxAttribute* attribute) override;
  bool has_value(const RxAttribute* attribute) const override { return get_value(attribute->get_name()) != nullptr; }

  int32_t get_id() const { return id_; }
  MapUnit* get_map_unit() const { return map_unit_; }
  void set_map_unit(MapUnit* map_unit) { map_unit_ = map_unit; }
  bool is_inside_pivot() const { return inside_pivot_; }
  void set_inside_pivot() { inside_pivot_ = true; }

 private:
  int32_t id_;
  MapUnit* map_unit_;
  bool inside_pivot_ = false;
};

}  // namespace terravo::model::vtlml
