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
using cal::CTPlanterConfig;
using CalibrationSetter = cal::ValidationResult (*)(ChangeSet<CTPlanterConfig>, float);

// Calls the calibration setters with values in and out of range and looks at two results: the
// returned ValidationResult and the changes queued at the config manager. The setters are given no
// manager, so a ScopedConfigManager has to exist before each call. An accepted value must queue
// one change that holds only the field concerned; a refused one must queue nothing and explain
// itself.
TEST(CalibrationSettingsTest, ValuesInsideTheRangeAreHandedOverAndOthersRefused) {
  struct Case {
    CalibrationSetter set;
    float value;
    const char* change;  // nullptr: refused
  };
  // The limits themselves are allowed: a stop delay of -1 passes and -1.01 does not, and 5 passes
  // as a recommendation. The start delay already refuses -0.1, so the two delays have different
  // lower limits. NAN needs its own case because every ordered comparison with it is false, so a
  // test for too small or too large would let it through.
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
    // A new manager for each case keeps changes queued by one from showing up in the next.
    ScopedConfigManager manager;
    const cal::ValidationResult result = t.set(ChangeSet<CTPlanterConfig>(), t.value);
    std::vector<std::string> changes;
    for (const cal::PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(result.ok, t.change != nullptr);
    if (t.change != nullptr) {
      // Comparing the full list catches a second change as well as a wrong one.
      EXPECT_EQ(changes, std::vector<std::string>{t.change});
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_NE(result.message.find("must be between"), std::string::npos) << result.message;
    }
  }
}

TEST(CalibrationSettingsTest, AGearRatioGoesToItsSectionOfTheActiveListOnly) {
  // Two planting sections and one sidedress section give the lists different lengths, so using the
  // wrong one shows up.
  cal::PlanterConfig current;
  for (int d = 0; d < 2; ++d) current.mutable_variable_rate()->add_planting_drive_section();
  current.mutable_variable_rate()->add_sidedress_drive_section();
  struct Case {
    bool sidedress;
    int section;
    float ratio;
    const char* change;  // nullptr: refused
  };
  // A section is identified by its position in the repeated field. The change for section 1
  // therefore carries an empty section 0 in front, while section 0 needs no filler. Section 2 is
  // past the two planting sections; a ratio of zero or infinity is refused even for a section that
  // exists.
  const Case cases[] = {
      {false, 1, 3.5f, "variable_rate { planting_drive_section { } planting_drive_section { gear_ratio: 3.5 } }"},
      {true, 0, 2.0f, "variable_rate { sidedress_drive_section { gear_ratio: 2 } }"},
      {false, 2, 3.0f, nullptr},
      {false, -1, 3.0f, nullptr},
      {false, 0, 0.0f, nullptr},
      {false, 0, INFINITY, nullptr},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.section << " " << t.ratio);
    // The mode decides which list the section number refers to. It has to be set before the
    // manager is built and the setter called, because both are given current.
    current.mutable_variable_rate()->set_config_mode(t.sidedress ? cal::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS
                                                                 : cal::PlanterConfig_VariableRate::VR_CONFIG_PLANTING);
    ScopedConfigManager manager(current);
    const cal::ValidationResult result =
        cal::set_variable_rate_drive_section_gear_ratio(ChangeSet<CTPlanterConfig>(), current, t.section, t.ratio);
    std::vector<std::string> changes;
    for (const cal::PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(result.ok, t.change != nullptr) << result.message;
    // The whole queue is compared, so a refused ratio must leave it empty.
    EXPECT_EQ(changes, t.change ? std::vector<std::string>{t.change} : std::vector<std::string>{});
  }
}

}  // namespace
