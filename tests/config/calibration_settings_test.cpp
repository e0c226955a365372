// The settings the calibrations measure: a value inside its range reaches
// the manager, one outside it (or not a number) is refused with the range
// and hands nothing over.
#include "config/calibration_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "support/recording_config_manager.h"

namespace {

namespace cal = veltrin::config;
using cal::ChangeSet;
using CalibrationSetter = cal::ValidationResult (*)(std::shared_ptr<ChangeSet>, float);

TEST(CalibrationSettingsTest, ValuesInsideTheRangeAreHandedOverAndOthersRefused) {
  struct Case {
    CalibrationSetter set;
    float value;
    const char* change;  // nullptr: refused
  };
  const Case cases[] = {
      {cal::set_swath_control_start_delay, 0.66f, "swath_control { start_delay: 0.66 }"},
      {cal::set_swath_control_start_delay, -0.1f, nullptr},
      {cal::set_swath_control_start_delay, 5.01f, nullptr},
      {cal::set_swath_control_start_delay_recommendation, 0.0f, "swath_control { start_delay_recommendation: 0 }"},
      {cal::set_swath_control_stop_delay, -1.0f, "swath_control { stop_delay: -1 }"},
      {cal::set_swath_control_stop_delay, -1.01f, nullptr},
      {cal::set_swath_control_stop_delay_recommendation, 5.0f, "swath_control { stop_delay_recommendation: 5 }"},
      {cal::set_swath_control_stop_delay_variation, 0.4f, "swath_control { stop_delay_variation: 0.4 }"},
      {cal::set_swath_control_stop_delay_variation_recommendation, -0.5f, nullptr},
      {cal::set_swath_control_delay_cal_meter_rps, 1.5f, "swath_control { delay_cal_meter_rps: 1.5 }"},
      {cal::set_swath_control_delay_cal_meter_rps_recommendation, NAN, nullptr},
      {cal::set_swath_control_delay_cal_meter_rps_recommendation, 21.0f, nullptr},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.value);
    ScopedConfigManager manager;
    const cal::ValidationResult result = t.set(ChangeSet::create(), t.value);
    std::vector<std::string> changes;
    for (const cal::PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(result.ok, t.change != nullptr);
    if (t.change != nullptr) {
      EXPECT_EQ(changes, std::vector<std::string>{t.change});
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_NE(result.message.find("must be between"), std::string::npos) << result.message;
    }
  }
}

}  // namespace
