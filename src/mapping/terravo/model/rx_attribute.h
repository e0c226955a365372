// A prescription attribute (what is applied, such as seed population or a
// liquid rate) and its values, one per soil type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/model/rx_prod.h"

namespace terravo::model {

class RxAttribute;

class RxAttributeValue {
 public:
  explicit RxAttributeValue(double value) : value_(value) {}
  RxAttributeValue(const RxAttributeValue&) = delete;
  RxAttributeValue& operator=(const RxAttributeValue&) = delete;
  virtual ~RxAttributeValue() = default;
  virtual const RxProdIndex* get_prod_index() const = 0;
  virtual int32_t get_color() const = 0;
  virtual void set_color(int32_t color) = 0;
  virtual std::string get_soil_symbol() const = 0;
  virtual std::string get_soil_description() const = 0;
  virtual std::string get_attribute_name() const = 0;
  virtual double get_value() const { return value_; }
  virtual void set_value(double value) { value_ = value; }
  virtual std::string get_label() const = 0;

  // The owning attribute (null until added) and the stored rate, directly.
  RxAttribute* attribute() const { return attribute_; }
  void set_attribute(RxAttribute* attribute) { attribute_ = attribute; }
  double stored_value() const { return value_; }
  void set_stored_value(double value) { value_ = value; }

 private:
  RxAttribute* attribute_ = nullptr;
  double value_;
};

class RxAttribute {
 public:
  static constexpr int32_t kSeed = 0;
  static constexpr int32_t kLiquid = 1;

  RxAttribute(std::string name, int32_t type, std::string units)
      : name_(std::move(name)), type_(type), units_(std::move(units)) {}
  RxAttribute(const RxAttribute&) = delete;
  RxAttribute& operator=(const RxAttribute&) = delete;
  virtual ~RxAttribute() = default;
  // Not owned by the caller.
  virtual const RxProdMode* get_productivity_mode() = 0;

  const std::string& get_name() const { return name_; }
  int32_t get_type() const { return type_; }
  void set_type(int32_t type) { type_ = type; }
  const std::string& get_units() const { return units_; }
  std::vector<RxAttributeValue*> get_values() const;
  // Takes ownership and links the value to this attribute.
  void add_value(RxAttributeValue* value);

 protected:
  std::vector<std::unique_ptr<RxAttributeValue>>& values() { return values_; }

 private:
  std::string name_;
  int32_t type_;
  std::string units_;
  std::vector<std::unique_ptr<RxAttributeValue>> values_;
};

}  // namespace terravo::model
