// The swath control style and clutch type kept in agreement with each other
// and the drive system (change/swath_style_rules.h), over a plain
// configuration and over a change-tracking tree, whose writes go to its
// overlay.
#pragma once

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

void reconcile_swath_style_and_clutch(PlanterConfig& config);
void reconcile_swath_style_and_clutch(CTPlanterConfig& config);

}  // namespace veltrin::config
