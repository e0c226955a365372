// One cell of a shape's attribute row, as text, with where it was read from.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace shapefile {

// Field types as the attribute table reports them.
inline constexpr int32_t kFieldText = 0;
inline constexpr int32_t kFieldInteger = 1;
inline constexpr int32_t kFieldDouble = 2;
inline constexpr int32_t kFieldLogical = 3;
inline constexpr int32_t kFieldInvalid = 4;

class ShapeAttribute {
 public:
  ShapeAttribute() = default;
  ShapeAttribute(std::string name, std::string value, int32_t record, int32_t field, int32_t type)
      : name_(std::move(name)), value_(std::move(value)), record_(record), field_(field), type_(type) {}
  virtual ~ShapeAttribute() = default;
  ShapeAttribute(const ShapeAttribute&) = default;
  ShapeAttribute& operator=(const ShapeAttribute&) = default;

  const std::string& get_name() const { return name_; }
  const std::string& get_value() const { return value_; }
  int32_t get_record() const { return record_; }
  int32_t get_field() const { return field_; }
  int32_t get_type() const { return type_; }

 private:
  std::string name_;
  std::string value_;
  int32_t record_ = 0;
  int32_t field_ = 0;
  int32_t type_ = kFieldInvalid;
};

// A shape's row by field name, in byte-wise name order.
using ShapeAttributes = std::map<std::string, ShapeAttribute>;

}  // namespace shapefile
