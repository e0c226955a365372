// What the row calculation reads back from the singulation and spacing
// blocks after updating them.
#pragma once

#include <cstdint>

struct RowQualitySummary {
  int32_t singulation_state = 0;
  float singulation_avg_pct = 100.0f;
  int32_t singulation_low_row = -1;
  float skips_avg_pct = 0.0f;
  float doubles_avg_pct = 0.0f;
  int32_t spacing_state = 0;
  float good_spacing_avg_pct = 100.0f;
  int32_t good_spacing_low_row = -1;
};
