// Pairing the rows of a key table with the operations a reader or writer
// keeps for them, matched by key.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace veltrin::config {

// For every row, in table order, the operations whose key equals the row's
// key; null for a row without any.
template <typename Row, typename Ops>
std::vector<const Ops*> ops_in_row_order(std::span<const Row> rows, std::span<const Ops> ops) {
  std::vector<const Ops*> by_row;
  by_row.reserve(rows.size());
  for (const Row& row : rows) {
    const Ops* found = nullptr;
    for (const Ops& candidate : ops) {
      if (found == nullptr && std::string_view(candidate.key) == row.key) found = &candidate;
    }
    by_row.push_back(found);
  }
  return by_row;
}

}  // namespace veltrin::config
