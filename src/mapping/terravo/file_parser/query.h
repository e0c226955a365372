// Which lines of a table a query keeps: those whose key cell holds one of
// the wanted keys exactly.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "mapping/terravo/file_parser/row.h"

namespace file_parser {

class Query {
 public:
  // key_name names a text column.
  explicit Query(std::string key_name) : key_name_(std::move(key_name)) {}
  virtual ~Query() = default;

  void add_value(const std::string& key) { keys_.insert(key); }
  const std::string& key_name() const { return key_name_; }
  // The row's first value named like the key column, or null.
  const ColumnValue* key_value(const Row& row) const { return row.find(key_name_); }
  // Whether value is text equal to a wanted key (case sensitive).
  bool matches(const ColumnValue* value) const;
  // Whether text equals a wanted key (case sensitive).
  bool matches(std::string_view text) const { return keys_.find(text) != keys_.end(); }

 private:
  // Hashes keys and views alike, so that a view is looked up uncopied.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_set<std::string, KeyHash, std::equal_to<>> keys_;
  std::string key_name_;
};

}  // namespace file_parser
