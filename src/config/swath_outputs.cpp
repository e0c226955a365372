#include "config/swath_outputs.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathOutputSettings = PlanterConfig_SwathControl;

constexpr int64_t kSwathOutputsPerHarnessSection = 8;
constexpr int64_t kSwathHarnessMinOutputs = 16;

// The distinct outputs (0 to 53) named by the rows below rows.
int64_t distinct_physical_outputs(const SwathOutputSettings& swath, int64_t rows) {
  std::array<bool, kMaxSwathOutputs> used{};
  const int64_t named = std::min<int64_t>({rows, swath.row_physical_output_size(), kMaxSwathOutputs});
  for (int r = 0; r < named; ++r) {
    const int32_t output = swath.row_physical_output(r);
    if (output >= 0 && output < kMaxSwathOutputs) used[static_cast<std::size_t>(output)] = true;
  }
  return std::count(used.begin(), used.end(), true);
}

int64_t unclamped_swath_outputs(const PlanterConfig& config) {
  const SwathOutputSettings& swath = config.swath_control();
  // Counts are taken as the signed values a damaged file may carry.
  const int64_t rows = static_cast<int32_t>(config.planter().num_rows());
  const int64_t sections = static_cast<int32_t>(swath.section_count());
  const auto style = swath.control_style();
  const auto clutch = swath.clutch_type();
  if (style == SwathOutputSettings::CONTROL_KROTOR) return rows;
  if (style == SwathOutputSettings::CONTROL_ROW_CLUTCHES) {
    switch (clutch) {
      case SwathOutputSettings::CLUTCH_TYPE_ELECTRIC:
        return rows;
      case SwathOutputSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL:
        return (rows + 1) / 2;
      case SwathOutputSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS:
        return rows - 2;
      case SwathOutputSettings::CLUTCH_TYPE_ELECTRIC_CUSTOM:
        return distinct_physical_outputs(swath, rows);
      default:
        break;
    }
  }
  if (style == SwathOutputSettings::CONTROL_DRIVELINE_DISCONNECTS &&
      clutch == SwathOutputSettings::CLUTCH_TYPE_THREE_OUTPUT_HARNESS) {
    return std::max(sections * kSwathOutputsPerHarnessSection, kSwathHarnessMinOutputs);
  }
  return sections;
}

}  // namespace

int swath_output_count(const PlanterConfig& config) {
  return static_cast<int>(std::clamp<int64_t>(unclamped_swath_outputs(config), 0, kMaxSwathOutputs));
}

}  // namespace veltrin::config
