// The load sensors' zero offsets: zeroing every sensor at once, setting one
// row's offset, and the automatic re-zero after each detected lift. Each
// reads the raw readings of DownForceStatus and commits the whole offset
// list with one change set. Runs on the data processing thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dataproc/down_force/down_force_outputs.h"
#include "packets/down_force_blocks.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

class LoadSensorZeroing {
 public:
  explicit LoadSensorZeroing(DownForceOutputs& outputs = default_down_force_outputs()) : outputs_(outputs) {}

  // 1 on full success, else 0; the outcome is shown as a popup.
  int set_zero_offsets(const DownForceStatus& status, const veltrin::config::PlanterConfig& config);
  // The commit result, or 0 when refused.
  int set_zero_offset(int32_t row, int32_t value, const DownForceStatus& status,
                      const veltrin::config::PlanterConfig& config);
  void auto_zero(const DownForceStatus& status, const veltrin::config::PlanterConfig& config);

 private:
  static LoadSensorOffsets stored_offsets(const veltrin::config::PlanterConfig& config);
  static std::size_t sensor_count(const veltrin::config::PlanterConfig& config);

  DownForceOutputs& outputs_;
  std::array<std::array<int32_t, 3>, kDownForceBlockRows> history_{};  // oldest first
};
