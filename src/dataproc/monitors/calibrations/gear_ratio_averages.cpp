/*
 * Averages the measured cycle ratios of one drive, then evens out drives whose averages nearly
 * agree, changing the array in place.
 */
#include "dataproc/monitors/calibrations/gear_ratio_averages.h"

#include <algorithm>
#include <vector>

float gear_ratio_cycle_average(const std::array<float, kGearRatioCycles>& cycle_ratios) {
  const auto first = cycle_ratios.begin() + 1;
  float sum = 0.0f;
  for (auto it = first; it != cycle_ratios.end(); ++it) sum += *it;
  const auto [lowest, highest] = std::minmax_element(first, cycle_ratios.end());
  // Five cycles less two leave three: 2.0, 2.1, 2.2, 2.3 and 2.9 give 6.6 / 3 = 2.2.
  return (sum - *lowest - *highest) / 3.0f;
}

void average_close_gear_ratios(std::array<float, kGearRatioDrives>& averages,
                               const std::array<bool, kGearRatioDrives>& calibrated) {
  // Later drives see means already written: 1.00, 1.02 and 1.04 become 1.01, 1.01 and 1.04, then
  // the second drive's turn makes all three 1.02.
  for (int f = 0; f < kGearRatioDrives; ++f) {
    if (!calibrated[f] || !(averages[f] > 0.0f)) continue;
    std::vector<int> joined{f};
    for (int j = 0; j < kGearRatioDrives; ++j) {
      if (j != f && calibrated[j] && averages[j] >= 0.97f * averages[f] && averages[j] <= 1.03f * averages[f]) {
        joined.push_back(j);
      }
    }
    if (joined.size() < 2) continue;
    float sum = 0.0f;
    bool all_equal = true;
    for (int d : joined) {
      sum += averages[d];
      all_equal = all_equal && averages[d] == averages[f];
    }
    if (all_equal) continue;
    const float mean = sum / static_cast<float>(joined.size());
    for (int d : joined) averages[d] = mean;
  }
}
