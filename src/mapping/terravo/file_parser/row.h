// One parsed line of a table: the values of its wanted cells, in cell order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/file_parser/column.h"

namespace file_parser {

class Row {
 public:
  Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  virtual ~Row() = default;

  // Takes ownership.
  void add_value(ColumnValue* value) { values_.emplace_back(value); }
  void reserve(std::size_t count) { values_.reserve(count); }
  // Destroys the values, keeping the room they took for the next ones.
  void clear() { values_.clear(); }
  std::vector<ColumnValue*> get_values() const;
  bool empty() const { return values_.empty(); }
  // The first value of name, or null.
  const ColumnValue* find(const std::string& name) const;
  // The text of name's value; empty when there is none or it is no text.
  std::string text(const std::string& name) const;
  // The number of name's value; 0 when there is none or it is of another type.
  int32_t integer(const std::string& name) const;
  float real(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<ColumnValue>> values_;
};

}  // namespace file_parser
