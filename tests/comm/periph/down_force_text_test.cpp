// Down-force values as the operator sees them, back to stored pressures,
// and the control mode code sent to the Kalvorn module.
#include "comm/periph/down_force_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_manager_impl.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

PlanterConfig down_force_config(
    PlanterConfig_DownForce::AppliedForceUnits units,
    PlanterConfig_DownForce::DownForceSystem system = PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS) {
  PlanterConfig config;
  config.mutable_down_force()->set_applied_force_units(units);
  config.mutable_down_force()->set_down_force_system(system);
  return config;
}

const PlanterConfig kDownForcePsiConfig = down_force_config(PlanterConfig_DownForce::APPLIED_FORCE_UNITS_PSI);
const PlanterConfig kDownForceLbsConfig = down_force_config(PlanterConfig_DownForce::APPLIED_FORCE_UNITS_LBS);
const PlanterConfig kDownForceKalvornConfig = down_force_config(PlanterConfig_DownForce::APPLIED_FORCE_UNITS_LBS,
                                                                PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);

struct DownForceTextCase {
  const char* name;
  const PlanterConfig& config;
  float psi;
  bool lift;
  bool with_unit;
  bool metric;
  const char* text;
};

TEST(DownForceTextTest, FormatsTheStoredPressureInDisplayUnits) {
  const float huge = 1e30f;
  const DownForceTextCase cases[] = {
      {"psi", kDownForcePsiConfig, 30.0f, false, true, false, "30 psi"},
      {"kpa", kDownForcePsiConfig, 30.0f, false, true, true, "207 kPa"},
      {"kpa without unit", kDownForcePsiConfig, 30.0f, false, false, true, "207"},
      {"lbs", kDownForceLbsConfig, 40.0f, false, true, false, "132 lbs"},
      {"kg", kDownForceLbsConfig, 40.0f, false, true, true, "60 kg"},
      {"lift lbs", kDownForceLbsConfig, 10.0f, true, true, false, "16 lbs"},
      {"kalvorn lift", kDownForceKalvornConfig, 1000.0f, true, true, false, "184 lbs"},
      {"negative", kDownForcePsiConfig, -4.0f, false, true, false, "-4 psi"},
      {"huge", kDownForcePsiConfig, huge, false, false, false, "1000000015047466219876688855040"},
      {"not a number", kDownForcePsiConfig, std::numeric_limits<float>::quiet_NaN(), false, true, false, "nan psi"},
  };
  for (const DownForceTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_down_force(c.config, c.psi, c.lift, c.with_unit, c.metric), c.text);
  }
}

TEST(DownForceTextTest, ParsesDisplayedValuesBackToPressure) {
  struct Case {
    const char* name;
    const PlanterConfig& config;
    bool lift;
    float displayed;
    bool metric;
    float psi;
  };
  const Case cases[] = {
      {"psi", kDownForcePsiConfig, false, 30.0f, false, 30.0f},
      {"kpa", kDownForcePsiConfig, false, 207.0f, true, 30.022784f},
      {"lbs", kDownForceLbsConfig, false, 132.0f, false, 40.0f},
      {"kg", kDownForceLbsConfig, false, 59.875199f, true, 40.0f},
      {"lift lbs", kDownForceLbsConfig, true, 16.0f, false, 10.0f},
      {"kalvorn", kDownForceKalvornConfig, false, 245.43672f, false, 1000.0f},
      {"negative lbs", kDownForceLbsConfig, false, -21.0f, false, -10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(parse_down_force(c.config, c.lift, c.displayed, c.metric), c.psi);
  }
  EXPECT_TRUE(std::isnan(parse_down_force(kDownForceLbsConfig, false, std::numeric_limits<float>::quiet_NaN(), true)));
}

// A manager whose configuration shows down force as pressure.
class PressureConfigManager final : public veltrin::config::PlanterConfigManager {
 public:
  void queue_changes(std::shared_ptr<const PlanterConfig>, std::shared_ptr<const veltrin::config::WhiteOutList>,
                     veltrin::config::CommitCallback) override {}
  void before_validate(veltrin::config::CTPlanterConfig&) override {}
  void set_config(veltrin::config::ConfigRef) override {}
  veltrin::config::ConfigRef thread_config() override {
    return {std::make_shared<const PlanterConfig>(kDownForcePsiConfig), nullptr};
  }
};

TEST(DownForceTextTest, AConfigurationWithoutDownForceSettingsUsesTheCurrentOnes) {
  const PlanterConfig bare;
  EXPECT_EQ(format_down_force(bare, 40.0f, false, true, false), "132 lbs");
  veltrin::config::register_config_manager(std::make_shared<PressureConfigManager>());
  const std::string text = format_down_force(bare, 40.0f, false, true, false);
  const float psi = parse_down_force(bare, false, 207.0f, true);
  veltrin::config::register_config_manager(nullptr);
  EXPECT_EQ(text, "40 psi");
  EXPECT_FLOAT_EQ(psi, 30.022784f);
}

TEST(DownForceTextTest, ControlModeCodes) {
  struct Case {
    PlanterConfig_DownForce::ControlMode mode;
    PlanterConfig_DownForce::ControlGain gain;
    int code;
  };
  const Case cases[] = {
      {PlanterConfig_DownForce::CONTROL_MODE_LIGHT, PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE, 0},
      {PlanterConfig_DownForce::CONTROL_MODE_STANDARD, PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE, 1},
      {PlanterConfig_DownForce::CONTROL_MODE_HEAVY, PlanterConfig_DownForce::CONTROL_GAIN_STABLE, 2},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, PlanterConfig_DownForce::CONTROL_GAIN_STABLE, 4},
      {PlanterConfig_DownForce::CONTROL_MODE_CUSTOM, PlanterConfig_DownForce::CONTROL_GAIN_STABLE, 5},
      {PlanterConfig_DownForce::CONTROL_MODE_CUSTOM, PlanterConfig_DownForce::CONTROL_GAIN_MODERATE, 6},
      {PlanterConfig_DownForce::CONTROL_MODE_CUSTOM, PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.gain);
    PlanterConfig_DownForce section;
    section.set_control_mode(c.mode);
    section.set_control_gain(c.gain);
    EXPECT_EQ(kv_control_mode_code(section), c.code);
  }
  EXPECT_EQ(kv_control_mode_code(PlanterConfig_DownForce{}), 1);
}

}  // namespace
