// The cells a table query asks for, and the values read from them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace file_parser {

class Column {
 public:
  static constexpr int16_t kText = 0;
  static constexpr int16_t kInteger = 1;
  static constexpr int16_t kFloat = 2;

  // position is the 0-based cell number; name is what its value is called.
  Column(int32_t position, int16_t type, std::string name) : position_(position), type_(type), name_(std::move(name)) {}
  virtual ~Column() = default;

  int32_t get_position() const { return position_; }
  int16_t get_type() const { return type_; }
  const std::string& get_name() const { return name_; }

 private:
  int32_t position_;
  int16_t type_;
  std::string name_;
};

class ColumnValue {
 public:
  explicit ColumnValue(std::string name) : name_(std::move(name)) {}
  virtual ~ColumnValue() = default;
  const std::string& get_name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

template <typename T>
class TypedColumnValue : public ColumnValue {
 public:
  TypedColumnValue(std::string name, T value) : ColumnValue(std::move(name)), value_(std::move(value)) {}
  const T& get_value() const { return value_; }
  void set_value(T value) { value_ = std::move(value); }

 private:
  T value_;
};

using StringColumnValue = TypedColumnValue<std::string>;
using IntegerColumnValue = TypedColumnValue<int32_t>;
using FloatColumnValue = TypedColumnValue<float>;

}  // namespace file_parser
