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

// The value of one cell. Its name is its column's name, referred to rather
// than copied: a value must not outlive its column unless it is renamed.
class ColumnValue {
 public:
  explicit ColumnValue(const std::string& column_name) : name_(&column_name) {}
  explicit ColumnValue(std::string&&) = delete;
  ColumnValue(const ColumnValue&) = delete;
  ColumnValue& operator=(const ColumnValue&) = delete;
  virtual ~ColumnValue() = default;
  const std::string& get_name() const { return *name_; }
  void set_name(std::string name) {
    own_name_ = std::move(name);
    name_ = &own_name_;
  }

 private:
  const std::string* name_;
  std::string own_name_;
};

template <typename T>
class TypedColumnValue : public ColumnValue {
 public:
  TypedColumnValue(const std::string& column_name, T value) : ColumnValue(column_name), value_(std::move(value)) {}
  TypedColumnValue(std::string&&, T) = delete;
  const T& get_value() const { return value_; }
  void set_value(T value) { value_ = std::move(value); }

 private:
  T value_;
};

using StringColumnValue = TypedColumnValue<std::string>;
using IntegerColumnValue = TypedColumnValue<int32_t>;
using FloatColumnValue = TypedColumnValue<float>;

}  // namespace file_parser
