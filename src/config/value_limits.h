// The unit system the value limits show their ranges in: a process-wide
// setting (0 imperial, 1 metric) that the display units setting drives.
#pragma once

namespace veltrin::config {

class ValueLimitsBase {
 public:
  static constexpr int kImperial = 0;
  static constexpr int kMetric = 1;

  static int unit_system();
  // Values other than kImperial and kMetric are ignored.
  static void set_unit_system(int system);
};

}  // namespace veltrin::config
