// The planter-wide part of the Tessik Connectors' row map, as the latest
// start-up or reset command gave it: the layout key, the row count, the
// active rows and the averaging window. The per-channel part (row, active
// flag, hex-shaft code) lives in each connector's record.
#pragma once

#include <array>
#include <cstdint>

namespace Comm {

inline constexpr int kTkMapRows = 54;

struct TkRowMap {
  int key = 0;
  // Planter rows 0 to row_count - 1 exist.
  int row_count = 0;
  int16_t averaging_window = 0;
  std::array<uint8_t, kTkMapRows> row_active{};
};

}  // namespace Comm
