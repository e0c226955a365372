// The swath outputs: the physical switching units of swath control (row
// clutches, dual clutches, harness outputs), how they map onto rows and
// swath sections, and where a section lies. Every query exists over a
// thread's view (ConfigRef), a plain configuration and a change-tracking
// tree (whose reads are reported), with the same results.
#pragma once

#include "config/change/swath_output_rules.h"
#include "config/change_set/config_ref.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

// kRotor control and single electric row clutches switch every row, dual
// clutches pair the rows (dual ends share the two end pairs), custom
// electric clutches the distinct outputs the rows name, a three-output
// harness on driveline disconnects eight per section (at least 16); any
// other style one per section. Always 0 to 54.
int swath_output_count(const ConfigRef& config);
int swath_output_count(const PlanterConfig& config);
int swath_output_count(const CTPlanterConfig& config);

// The output that switches the row, or -1: -1 for a row outside
// 0 .. num_rows - 1 and under a harness; in the section layout the row's
// row_swath_section entry. The thread form is inline: the data-processing
// thread asks it for every row each cycle.
inline int row_swath_output(const ConfigRef& config, int row) {
  return change::row_swath_output(RefConfigReader(config), row);
}
int row_swath_output(const PlanterConfig& config, int row);
int row_swath_output(const CTPlanterConfig& config, int row);

// The swath section the output belongs to, or -1.
int swath_output_section(const ConfigRef& config, int output);
int swath_output_section(const PlanterConfig& config, int output);
int swath_output_section(const CTPlanterConfig& config, int output);

// How many swath outputs serve the section.
int swath_section_output_count(const ConfigRef& config, int section);
int swath_section_output_count(const PlanterConfig& config, int section);
int swath_section_output_count(const CTPlanterConfig& config, int section);

// The midpoint of the outermost row_y_offset (feet) of the section's rows;
// 0 for a section without rows.
float swath_section_centre_offset(const ConfigRef& config, int section);
float swath_section_centre_offset(const PlanterConfig& config, int section);
float swath_section_centre_offset(const CTPlanterConfig& config, int section);

}  // namespace veltrin::config
