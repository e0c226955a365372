// The settings the monitors change themselves: what each setter writes into
// a change set, and what reaches the manager.
#include "config/monitor_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/message_overlay.h"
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
      {"down_force { system_enabled: true }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_down_force_system_enabled(cs, true); }},
      {"down_force { system_enabled: false }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_down_force_system_enabled(cs, false); }},
      {"down_force { control_mode: CONTROL_MODE_MANUAL }",
       [](ChangeSet<CTPlanterConfig> cs) {
         return c::set_down_force_control_mode(cs, c::PlanterConfig_DownForce_ControlMode_CONTROL_MODE_MANUAL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ScopedConfigManager manager;
    EXPECT_EQ(c.set(ChangeSet<CTPlanterConfig>()), "");
    EXPECT_EQ(handed_over(manager), std::vector<std::string>{c.change});
  }
}

TEST(MonitorSettingsTest, ZeroOffsetsReplaceEveryRowsOffsetAndKeepItsGainAndEnabledFlag) {
  PlanterConfig current;
  for (const float gain : {0.2f, 0.3f, 0.4f}) {
    auto* row = current.mutable_sensors()->mutable_load()->add_row();
    row->set_gain(gain);
    row->set_enabled(gain != 0.3f);
  }
  ScopedConfigManager manager(current);
  const int32_t offsets[] = {1005, 0, 50000};
  EXPECT_EQ(veltrin::config::set_load_sensor_zero_offsets(ChangeSet<CTPlanterConfig>(), offsets), "");
  std::vector<PlanterConfig> changes = manager->take_queued();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].ShortDebugString(),
            "sensors { load { row { zero_offset: 1005 } row { zero_offset: 0 } row { zero_offset: 50000 } } }");

  veltrin::config::fill_from_current(current, &changes[0]);
  PlanterConfig expected = current;
  for (int i = 0; i < 3; ++i) expected.mutable_sensors()->mutable_load()->mutable_row(i)->set_zero_offset(offsets[i]);
  EXPECT_EQ(changes[0].ShortDebugString(), expected.ShortDebugString());
}

TEST(MonitorSettingsTest, ASetterReturnsTheMessageOfAnEarlierFailedCheckAndNothingIsHandedOver) {
  ScopedConfigManager manager;
  {
    const ChangeSet<CTPlanterConfig> change_set;
    change_set.fail("Rows must be set first.");
    const std::string kept = "A previous error occurred: Rows must be set first.";
    EXPECT_EQ(veltrin::config::set_health_check_timestamps_kdose(change_set, 5).message, kept);
    EXPECT_EQ(veltrin::config::set_down_force_system_enabled(change_set, true), kept);
  }
  EXPECT_TRUE(handed_over(manager).empty());
}

}  // namespace
