// Small helpers of the row planting state: the rows and sections in use,
// a row's valid swath section, and bit access to the 64-bit unit masks.
#pragma once

#include <algorithm>
#include <cstdint>

#include "dataproc/control_model/row_planting_state.h"

inline int rows_in_use(const RowPlantingLayout& layout) { return std::clamp(layout.row_count, 0, kMaxPlanterRows); }

inline int sections_in_use(const RowPlantingLayout& layout) {
  return std::clamp(layout.section_count, 0, kRowPlantingSections);
}

// The row's swath section when it is one in use, else -1.
inline int row_section(const RowPlantingLayout& layout, int row) {
  if (row < 0 || row >= kMaxPlanterRows) return -1;
  const int s = layout.row_section[static_cast<std::size_t>(row)];
  return s >= 0 && s < sections_in_use(layout) ? s : -1;
}

// A unit number that has a mask bit.
inline bool is_unit(int unit) { return unit >= 0 && unit < kRowPlantingSections; }

inline bool has_unit(uint64_t mask, int unit) { return ((mask >> unit) & 1u) != 0; }

inline void set_unit(uint64_t& mask, int unit, bool on) {
  const uint64_t bit = uint64_t{1} << unit;
  mask = on ? mask | bit : mask & ~bit;
}
