// Which swath section a planter row belongs to under the swath control
// settings, and the sections of a planter whose swath control switches
// hydraulic seed drives.
#pragma once

namespace veltrin::config {

class DriveRowFields;
class PlanterConfig;

// The swath section of `row`, or -1 for none: kRotor control gives each row
// its own section, as do single electric row clutches; dual electric row
// clutches pair the rows (row / 2). Other styles and negative rows give -1.
int swath_section_for_row(const PlanterConfig& config, int row);

// Under hydraulic-drive control only: the running drives are numbered as
// sections, drive sections 0 to 5 first, then serial drives 0 to 3 (the
// lists padded to those lengths); section_count becomes their number and
// rows 0 to 53 get the section of their row_section owner, -1 for a row
// without a running drive. The coverage pattern is then fitted.
void refresh_hydraulic_swath_sections(DriveRowFields& fields);

// The clutch outputs of swath section `section`: eight for a three-output
// harness on driveline disconnects, else the planter rows (below num_rows)
// whose row_swath_section is the section.
int swath_section_clutch_count(const PlanterConfig& config, int section);

// The midpoint of the smallest and largest row_y_offset (feet) of the
// planter rows whose row_swath_section is the section; 0 without rows.
double swath_section_position(const PlanterConfig& config, int section);

}  // namespace veltrin::config
