// The target population of a planter row and the popularity of the row
// targets: the set point is the target of the most unmuted rows (the lower
// target on a tie), and up to four targets of variable-rate rows are
// ranked with the average population planted against each.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "packets/population_status.h"

namespace veltrin::config {
class PlanterConfig;
}

struct vr_drive_state_t;

struct RowTarget {
  double target = 0.0;  // seeds per acre
  float drive_scale = 1.0f;
  bool variable_rate = false;  // a variable-rate drive sets it
};

// The target of active row i with population as the row plants now.
RowTarget population_row_target(const veltrin::config::PlanterConfig& config, const vr_drive_state_t& drives, int row,
                                double population, bool lintrel_present);

struct SetPointPopularity {
  int rows = 0;     // unmuted active rows with the target
  int vr_rows = 0;  // of them, rows a variable-rate drive sets
  double population_sum = 0.0;
};

// By target, for one update.
using PopularityMap = std::map<double, SetPointPopularity>;

struct RankedSetPoints {
  double most_common = 0.0;  // 0 without any entry
  std::array<double, kRankedSetPoints> set_point{-1.0, -1.0, -1.0, -1.0};
  std::array<double, kRankedSetPoints> average{};
};

RankedSetPoints rank_set_points(const PopularityMap& popularity);
