// The swath control operations that keep the style, the clutch type, the
// section count and the rows' sections in agreement.
#pragma once

#include <array>
#include <cstdint>

#include "config/edits/edit_frame.h"

namespace veltrin::config {

// The section of each row position 0 to 53, -1 for none.
using RowSwathSections = std::array<int8_t, 54>;

// The control style. A clutch type the style does not allow becomes the
// lowest it allows; a section count outside its limits moves to the lowest
// allowed, or the highest when the lowest is below it; rows on sections
// past a lowered count lose them. The hydraulic drive's sections follow.
ValidationResult set_swath_control_control_style(ChangeSet<CTPlanterConfig> handle,
                                                 PlanterConfig_SwathControl_ControlStyle style);
// The style and clutch type together, the section count moved inside their
// limits as above; then the style and clutch are made to agree with each
// other and the drive system, and the coverage pattern follows the rows.
ValidationResult set_swath_control_style_and_clutch_type(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_SwathControl_ControlStyle style,
                                                         PlanterConfig_SwathControl_ClutchType clutch);
// The section count; below the stored count, rows on the sections removed
// lose them.
ValidationResult set_swath_control_section_count(ChangeSet<CTPlanterConfig> handle, uint32_t count);
// Every row's section; the coverage pattern follows.
ValidationResult set_swath_control_row_swath_sections(ChangeSet<CTPlanterConfig> handle,
                                                      const RowSwathSections& sections);
// The coverage pattern, moved to the one the rows' sections allow.
ValidationResult set_swath_control_coverage_pattern(ChangeSet<CTPlanterConfig> handle,
                                                    PlanterConfig_SwathControl_CoveragePattern pattern);

}  // namespace veltrin::config
