// Which swath section a planter row belongs to under the swath control
// settings.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// The swath section of `row`, or -1 for none: kRotor control gives each row
// its own section, as do single electric row clutches; dual electric row
// clutches pair the rows (row / 2). Other styles and negative rows give -1.
int swath_section_for_row(const PlanterConfig& config, int row);

}  // namespace veltrin::config
