// The planter section's effective row spacing and effective planter width,
// derived from its row spacing, row count and active-rows choice.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// Row spacings are kept in inches, widths and offsets in feet.
inline constexpr float kInchesPerFoot = 12.0f;

// effective_row_spacing := 2 x row_spacing for ODD, EVEN, LEFT and RIGHT,
// else row_spacing; written every time.
void update_effective_row_spacing(PlanterConfig& config);

// effective_planter_width := active rows x effective_row_spacing / 12 (feet);
// nothing when active_rows, effective_row_spacing and num_rows are all
// unset, or for NONE and CUSTOM.
void update_effective_planter_width(PlanterConfig& config);

}  // namespace veltrin::config
