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
      {"healthcheck_timestamps { lintrel: 11 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_lintrel(cs, 11); }},
      {"healthcheck_timestamps { krotor: 12 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_krotor(cs, 12); }},
      {"healthcheck_timestamps { krotor_noload: 13 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_krotor_noload(cs, 13); }},
      {"healthcheck_timestamps { krotor_insecticide: 14 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_krotor_insecticide(cs, 14); }},
      {"healthcheck_timestamps { vellox: 15 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_vellox(cs, 15); }},
      {"healthcheck_timestamps { system: 16 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_system(cs, 16); }},
      {"healthcheck_timestamps { kalvorn: 17 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_kalvorn(cs, 17); }},
      {"healthcheck_timestamps { kalvorn_airpurge: 18 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_kalvorn_airpurge(cs, 18); }},
      {"healthcheck_timestamps { kalvorn_applied_force: 19 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_kalvorn_applied_force(cs, 19); }},
      {"healthcheck_timestamps { kalvorn_advanced: 20 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_kalvorn_advanced(cs, 20); }},
      {"healthcheck_timestamps { kdose: 4294967295 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_kdose(cs, 4'294'967'295u); }},
      {"healthcheck_timestamps { nimbrel: 22 }",
       [](ChangeSet<CTPlanterConfig> cs) { return c::set_health_check_timestamps_nimbrel(cs, 22); }},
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
    EXPECT_EQ(veltrin::config::set_health_check_timestamps_kdose(change_set, 5), kept);
  }
  EXPECT_TRUE(handed_over(manager).empty());
}

}  // namespace
