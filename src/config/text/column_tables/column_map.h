// Reading a tab-separated table section: the header row tells which column
// holds which key of the table, and each later row gives its cells to those
// keys. One ColumnMap per reader of a section; the table's rows stay
// constant. Rows and header are given without their line end.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "config/text/key_tables/key_tables.h"

namespace veltrin::config {

// The cells of a row, split at every tab: n tabs give n + 1 cells, so a
// row written with a tab after each cell ends in an empty cell.
std::vector<std::string_view> split_cells(std::string_view row);

struct KeyCell {
  std::size_t key_index;  // into the table
  std::string_view text;
};

class ColumnMap {
 public:
  // Every key starts without a column.
  explicit ColumnMap(std::span<const ColumnKey> keys);

  // Reads a header row afresh: each cell, in order, goes to the first key
  // (in table order) with that text that has no column yet, so a key named
  // twice keeps its first column and cells naming no key are skipped. The
  // flags play no part. Returns the number of cells that matched a key.
  int read_header(std::string_view header);

  // The key's column in the last header, -1 when that header did not name it.
  int column(std::size_t key_index) const { return columns_[key_index]; }
  int matched() const { return matched_; }

  // The cell of every key that has a column, in table order. Nothing when
  // the row does not have exactly as many cells as the header, or when the
  // header matched no key.
  std::vector<KeyCell> cells_of(std::string_view row) const;

 private:
  std::span<const ColumnKey> keys_;
  std::vector<int> columns_;
  std::size_t header_cells_ = 0;
  int matched_ = 0;
};

}  // namespace veltrin::config
