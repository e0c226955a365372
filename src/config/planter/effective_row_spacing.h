// The planter section's effective row spacing and effective planter width
// (change/row_spacing_rules.h), over a plain configuration and over a
// change-tracking tree, whose writes go to its overlay.
#pragma once

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

// Row spacings are kept in inches, widths and offsets in feet.
inline constexpr float kInchesPerFoot = 12.0f;

// effective_row_spacing := 2 x row_spacing for ODD, EVEN, LEFT and RIGHT,
// else row_spacing; written every time.
void update_effective_row_spacing(PlanterConfig& config);
void update_effective_row_spacing(CTPlanterConfig& config);

// effective_planter_width := active rows x effective_row_spacing / 12 (feet);
// nothing when active_rows, effective_row_spacing and num_rows are all
// unset, or for NONE and CUSTOM.
void update_effective_planter_width(PlanterConfig& config);
void update_effective_planter_width(CTPlanterConfig& config);

}  // namespace veltrin::config
