// A column of a prescription shapefile used as a seeding rate, and the rate
// of one shape in it. Shape attributes never rank soils by productivity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mapping/terravo/model/rx_attribute.h"

namespace terravo::model::shape {

class RxShapeAttribute : public RxAttribute {
 public:
  explicit RxShapeAttribute(std::string name) : RxAttribute(std::move(name), kSeed, "Seeds/Acre") {}
  const RxProdMode* get_productivity_mode() override { return &mode_; }

 private:
  RxProdUnavailMode mode_;
};

class RxShapeAttributeValue : public RxAttributeValue {
 public:
  // record and field locate the cell in the attribute table; type is the
  // column's field type; zone is the index of the shape.
  RxShapeAttributeValue(double rate, int32_t record, int32_t field, int32_t type, int32_t zone)
      : RxAttributeValue(rate), record_(record), field_(field), type_(type), zone_(zone) {}

  // Made on first request for a value linked to an attribute; else null.
  const RxProdIndex* get_prod_index() const override;
  int32_t get_color() const override { return color_; }
  void set_color(int32_t color) override { color_ = color; }
  std::string get_soil_symbol() const override { return soil_symbol_; }
  std::string get_soil_description() const override { return soil_description_; }
  std::string get_attribute_name() const override;
  std::string get_label() const override { return soil_symbol_; }

  int32_t get_record() const { return record_; }
  int32_t get_field() const { return field_; }
  int32_t get_type() const { return type_; }
  int32_t get_zone() const { return zone_; }
  void set_soil_symbol(std::string symbol) { soil_symbol_ = std::move(symbol); }
  void set_soil_description(std::string description) { soil_description_ = std::move(description); }
  // Whether a save may write the rate back into its cell: false for a cell
  // whose text would not come back as it was read.
  bool is_writable() const { return writable_; }
  void set_writable(bool writable) { writable_ = writable; }

 private:
  int32_t color_ = 0;
  int32_t record_;
  int32_t field_;
  int32_t type_;
  std::string soil_symbol_;
  std::string soil_description_;
  mutable std::unique_ptr<RxProdIndex> prod_index_;
  int32_t zone_;
  bool writable_ = true;
};

}  // namespace terravo::model::shape
