// The settings the monitors change themselves: what each setter writes into
// a change set, and what reaches the manager.
#include "config/monitor_settings.h"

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
using Setter = std::string (*)(ChangeSet<CTPlanterConfig>);

std::vector<std::string> handed_over(ScopedConfigManager& manager) {
  std::vector<std::string> changes;
  for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
  return changes;
}

TEST(MonitorSettingsTest, EachSetterHandsItsOneFieldToTheManager) {
  namespace c = veltrin::config;
  struct Case {
    const char* change;
    Setter set;
  };
  const Case cases[] = {
      {"gps { correction_mode: GPS_CORRECTION_MODE_ENABLED }",
       [](ChangeSet<CTPlanterConfig> cs) {
         return c::set_gps_correction_mode(cs, c::PlanterConfig_GPS_CorrectionMode_GPS_CORRECTION_MODE_ENABLED);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ScopedConfigManager manager;
    EXPECT_EQ(c.set(ChangeSet<CTPlanterConfig>()), "");
    EXPECT_EQ(handed_over(manager), std::vector<std::string>{c.change});
  }
}

TEST(MonitorSettingsTest, ASetterReturnsTheMessageOfAnEarlierFailedCheckAndNothingIsHandedOver) {
  ScopedConfigManager manager;
  {
    const ChangeSet<CTPlanterConfig> change_set;
    change_set.fail("Rows must be set first.");
    const std::string kept = "A previous error occurred: Rows must be set first.";
    EXPECT_EQ(veltrin::config::set_gps_correction_mode(
                  change_set, veltrin::config::PlanterConfig_GPS_CorrectionMode_GPS_CORRECTION_MODE_DISABLED),
              kept);
    EXPECT_EQ(veltrin::config::set_health_check_timestamps_kdose(change_set, 5).message, kept);
  }
  EXPECT_TRUE(handed_over(manager).empty());
}

}  // namespace
