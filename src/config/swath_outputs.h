// How many outputs the swath control switches: the rows or sections that
// swath control serves, at most one per planter row.
#pragma once

namespace veltrin::config {

class PlanterConfig;

inline constexpr int kMaxSwathOutputs = 54;

// kRotor control and single electric row clutches switch every row, dual
// clutches pair the rows (dual ends leave the two end rows unswitched),
// custom electric clutches the distinct outputs the rows name, a
// three-output harness on driveline disconnects eight per section (at
// least 16); any other style its section count. Always 0 to 54.
int swath_output_count(const PlanterConfig& config);

}  // namespace veltrin::config
