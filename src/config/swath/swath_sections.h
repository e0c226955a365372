// The sections of a planter whose swath control switches hydraulic seed
// drives (change/hydraulic_swath_rules.h), over a plain configuration and
// over a change-tracking tree.
#pragma once

namespace veltrin::config {

class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// Under hydraulic-drive control only: the running drives are numbered as
// sections, drive sections 0 to 5 first, then serial drives 0 to 3 (the
// lists padded to those lengths); section_count becomes their number and
// rows 0 to 53 get the section of their row_section owner, -1 for a row
// without a running drive. The coverage pattern is then fitted.
void refresh_hydraulic_swath_sections(PlanterConfig& config);
void refresh_hydraulic_swath_sections(CTPlanterConfig& config);
void refresh_hydraulic_swath_sections(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
