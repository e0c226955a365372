// A prescription zone: a polygon area that carries one value per attribute.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/terravo/model/rx_attribute.h"

namespace terravo::model {

class RxZoneValue {
 public:
  virtual ~RxZoneValue() = default;
  virtual std::string get_name() const = 0;
  virtual double get_value() const = 0;
  virtual int32_t get_color() const = 0;
  virtual void set_value(double value) = 0;
  virtual void set_color(int32_t color) = 0;
};

class RxDefaultZoneValue : public RxZoneValue {
 public:
  RxDefaultZoneValue(std::string name, int32_t color, double value)
      : name_(std::move(name)), value_(value), color_(color) {}
  std::string get_name() const override { return name_; }
  double get_value() const override { return value_; }
  int32_t get_color() const override { return color_; }
  void set_value(double value) override { value_ = value; }
  void set_color(int32_t color) override { color_ = color; }

 private:
  std::string name_;
  double value_;
  int32_t color_;
};

class RxZone {
 public:
  // Takes ownership of geometry.
  explicit RxZone(geo::GeoMultipartPoly* geometry) : geometry_(geometry) {}
  RxZone(const RxZone&) = delete;
  RxZone& operator=(const RxZone&) = delete;
  virtual ~RxZone() = default;
  // Sets or creates this zone's value for attribute.
  virtual void apply_attribute(RxAttribute* attribute) = 0;
  virtual bool has_value(const RxAttribute* attribute) const = 0;

  geo::GeoMultipartPoly* get_geometry() const { return geometry_.get(); }
  // Takes ownership; replaces (and destroys) a value of the same name.
  void add_value(RxZoneValue* value);
  RxZoneValue* get_value(const std::string& name) const;
  std::vector<RxZoneValue*> get_values() const;
  std::map<std::string, RxZoneValue*> get_value_map() const;
  // The acres of every polygon of the geometry.
  double get_area() const;

 private:
  std::unique_ptr<geo::GeoMultipartPoly> geometry_;
  std::map<std::string, std::unique_ptr<RxZoneValue>> values_;
};

}  // namespace terravo::model
