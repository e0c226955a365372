// The limits of one configuration value: the ranges it may take, or the
// options it may be one of. The unit system the value limits show their
// ranges in is a process-wide setting (0 imperial, 1 metric) that the
// display units setting drives.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace veltrin::config {

class ValueLimitsBase {
 public:
  static constexpr int kImperial = 0;
  static constexpr int kMetric = 1;

  static int unit_system();
  // Values other than kImperial and kMetric are ignored.
  static void set_unit_system(int system);
};

template <typename T>
class ValueLimits : public ValueLimitsBase {
 public:
  void add_range(T low, T high) { ranges_.emplace_back(low, high); }
  void add_option(T value) { options_.push_back(value); }

  // The smallest lower bound of the ranges; without ranges the first
  // option. False when the limits have neither.
  bool minimum(T* out) const {
    if (!ranges_.empty()) {
      *out = std::min_element(ranges_.begin(), ranges_.end(), [](const auto& a, const auto& b) {
               return a.first < b.first;
             })->first;
      return true;
    }
    if (options_.empty()) return false;
    *out = options_.front();
    return true;
  }
  // The largest upper bound of the ranges; without ranges the last option.
  bool maximum(T* out) const {
    if (!ranges_.empty()) {
      *out = std::max_element(ranges_.begin(), ranges_.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
             })->second;
      return true;
    }
    if (options_.empty()) return false;
    *out = options_.back();
    return true;
  }

 private:
  std::vector<std::pair<T, T>> ranges_;
  std::vector<T> options_;
};

// The limits of an insecticide section's application_rate (pounds per acre).
ValueLimits<double> PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();

}  // namespace veltrin::config
