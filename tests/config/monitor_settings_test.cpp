// The health-check times the monitors set themselves: what reaches the
// manager from a change set that failed before.
#include "config/health_checks/monitor_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;

// Call this only after the change set has gone out of scope; before that its edits are not in the
// queue yet.
std::vector<std::string> handed_over(ScopedConfigManager& manager) {
  std::vector<std::string> changes;
  for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
  return changes;
}

// The timestamp 5 is an ordinary value, so the returned message can come only from the failure
// recorded beforehand. The block closes before the queue is checked, which gives the change set
// its chance to hand something over.
TEST(MonitorSettingsTest, ASetterReturnsTheMessageOfAnEarlierFailedCheckAndNothingIsHandedOver) {
  ScopedConfigManager manager;
  {
    const ChangeSet<CTPlanterConfig> change_set;
    change_set.fail("Rows must be set first.");
    const std::string kept = "A previous error occurred: Rows must be set first.";
    EXPECT_EQ(veltrin::config::set_health_check_timestamps_kdose(change_set, 5).message, kept);
  }
  EXPECT_TRUE(handed_over(manager).empty());
}

}  // namespace
