// The prescription attribute of a VTLML field: one value per soil type (map
// unit), a second for the part of a soil type inside a centre pivot.
#pragma once

#include <cstdint>
#include <string>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/vtlml/map_unit.h"

namespace terravo::model::vtlml {

class SoilTypeRxAttributeValue : public RxAttributeValue {
 public:
  // The map unit is not owned.
  SoilTypeRxAttributeValue(double value, int32_t id, MapUnit* map_unit)
      : RxAttributeValue(value), map_unit_(map_unit), id_(id) {}

  const RxProdIndex* get_prod_index() const override { return map_unit_->get_prod_index(); }
  int32_t get_color() const override { return color_; }
  void set_color(int32_t color) override { color_ = color; }
  std::string get_soil_symbol() const override { return map_unit_->get_symbol(); }
  std::string get_soil_description() const override { return map_unit_->get_name(); }
  std::string get_attribute_name() const override;
  // The pivot value for an inside-pivot value, else the rate.
  double get_value() const override { return inside_pivot_ ? pivot_value_ : stored_value(); }
  void set_value(double value) override;
  std::string get_label() const override;

  int32_t get_id() const { return id_; }
  MapUnit* get_map_unit() const { return map_unit_; }
  double get_pivot_value() const { return pivot_value_; }
  void set_pivot_value(double value) { pivot_value_ = value; }
  bool has_pivot_value() const { return pivot_value_ > -1.0; }
  bool is_inside_pivot() const { return inside_pivot_; }
  void set_inside_pivot() { inside_pivot_ = true; }
  // Same rate, map unit, id and pivot value; outside, unlinked.
  SoilTypeRxAttributeValue* duplicate() const;

 private:
  MapUnit* map_unit_;
  int32_t color_ = 0;
  int32_t id_;
  double pivot_value_ = -1.0;
  bool inside_pivot_ = false;
};

class SoilTypeRxAttribute : public RxAttribute {
 public:
  // The logger is not owned.
  SoilTypeRxAttribute(std::string name, int32_t type, std::string units, ::logging::ILogger* logger, int32_t id,
                      float over_plant_pct)
      : RxAttribute(std::move(name), type, std::move(units)), id_(id), over_plant_pct_(over_plant_pct),
        logger_(logger) {}

  // The highest-priority mode of the values' map units, kept once found.
  const RxProdMode* get_productivity_mode() override;
  int32_t get_id() const { return id_; }
  float get_over_plant_pct() const { return over_plant_pct_; }
  // Adds the value, then orders all values by decreasing productivity
  // index, keeping ties and values without an index (last) in their order.
  void add_sorted_value(SoilTypeRxAttributeValue* value);
  SoilTypeRxAttributeValue* find_value(const std::string& map_unit_key, bool inside_pivot) const;

 private:
  const RxProdMode* productivity_mode_ = nullptr;
  int32_t id_;
  float over_plant_pct_;
  ::logging::ILogger* logger_;
};

// a before b when a's productivity index is greater; a NaN index is last.
bool compare_by_prod_index(const RxAttributeValue* a, const RxAttributeValue* b);

}  // namespace terravo::model::vtlml
