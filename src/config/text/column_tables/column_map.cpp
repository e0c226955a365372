// Header rows and table rows of a tab-separated section.
#include "config/text/column_tables/column_map.h"

#include "config/text/values/value_format.h"

namespace veltrin::config {

std::vector<std::string_view> split_cells(std::string_view row) { return split_text(row, '\t'); }

ColumnMap::ColumnMap(std::span<const ColumnKey> keys) : keys_(keys), columns_(keys.size(), -1) {}

int ColumnMap::read_header(std::string_view header) {
  columns_.assign(keys_.size(), -1);
  matched_ = 0;
  const std::vector<std::string_view> cells = split_cells(header);
  header_cells_ = cells.size();
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    for (std::size_t k = 0; k < keys_.size(); ++k) {
      if (columns_[k] == -1 && cells[cell] == keys_[k].key) {
        columns_[k] = static_cast<int>(cell);
        ++matched_;
        break;
      }
    }
  }
  return matched_;
}

std::vector<KeyCell> ColumnMap::cells_of(std::string_view row) const {
  std::vector<KeyCell> result;
  if (matched_ == 0) return result;
  const std::vector<std::string_view> cells = split_cells(row);
  if (cells.size() != header_cells_) return result;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (columns_[k] >= 0) result.push_back({k, cells[static_cast<std::size_t>(columns_[k])]});
  }
  return result;
}

}  // namespace veltrin::config
