// Feeding one row message into a set indexed by planter row.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/data_set.h"

namespace Comm {

// Stores message in its row's ring by its sequence and raises max_row to
// row. A row outside 0 to 53, or a message shorter than its record, is
// dropped untouched.
template <typename Record, int N>
void feed_row(std::array<DataMemberRow<Record, N>, kDataSetRows>& rows, int& max_row, int64_t time_usec, int row,
              std::span<const uint8_t> message) {
  if (row < 0 || row >= kDataSetRows) return;
  const auto record = record_from<Record>(message);
  if (!record) return;
  max_row = std::max(max_row, row);
  rows[static_cast<std::size_t>(row)].set(record->sequence(), time_usec, *record);
}

}  // namespace Comm
