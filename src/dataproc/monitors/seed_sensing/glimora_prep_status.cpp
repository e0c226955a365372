/*
 * Decides whether Glimora rows have counted enough seeds. configure and update_rows set each row's
 * use and sensor kind, and add_seeds adds the counts and recomputes all_prepared. Both that flag
 * and row_prepared rest on blocks.
 */
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

void GlimoraPrepStatus::configure(const veltrin::config::PlanterConfig& config) {
  num_rows = static_cast<int>(config.planter().num_rows());
  const auto& active = config.planter().row_active();
  for (int r = 0; r < kRows; ++r) row_in_use[r] = r < active.size() && active.Get(r) ? 1 : 0;
}

void GlimoraPrepStatus::update_rows(const std::array<GlimoraRowReport, kRows>& rows, uint8_t system_flags) {
  glimora_rows = 0;
  int second_only = 0;
  int first_only = 0;
  for (int r = 0; r < kRows; ++r) {
    const int state = rows[r].sensor_state;
    // A row that newly reports Glimora drops the flag at once, in use or not; the next add_seeds
    // recomputes it.
    if (state == 1 && row_glimora[r] == 0) all_prepared = 0;
    row_glimora[r] = state;
    if (state == 1) {
      ++glimora_rows;
    } else if (rows[r].second_presence) {
      ++second_only;
    } else if (rows[r].first_presence) {
      ++first_only;
    }
  }
  // With 2 Glimora rows and 3 first-only rows, 2 < 3 leaves the second-presence rows as reported.
  if ((system_flags & 0x06) != 0 || second_only == 0 || glimora_rows < first_only) return;
  for (int r = 0; r < kRows; ++r) {
    if (!rows[r].second_presence || row_glimora[r] == 1) continue;
    row_glimora[r] = 1;
    ++glimora_rows;
  }
}

bool GlimoraPrepStatus::blocks(int row) const {
  return row_in_use[row] == 1 && row_glimora[row] == 1 && row_seeds[row] < kPreparedSeeds;
}

void GlimoraPrepStatus::add_seeds(const std::array<uint8_t, kRows>& new_seeds) {
  const int rows = std::clamp(num_rows, 0, kRows);
  bool waiting = false;
  for (int r = 0; r < rows; ++r) {
    // Seeds count whatever the sensor kind, so a row that turns Glimora after 200 seeds does not
    // block.
    row_seeds[r] += new_seeds[r];
    waiting = waiting || blocks(r);
  }
  all_prepared = waiting ? 0 : 1;
}

int GlimoraPrepStatus::row_prepared(int row) const {
  // The range check must come before blocks, which indexes the arrays unchecked.
  const bool valid = row >= 0 && row < num_rows && row < kRows;
  return valid && blocks(row) ? 0 : 1;
}
