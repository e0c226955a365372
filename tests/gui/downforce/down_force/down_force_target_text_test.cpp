// The down-force targets' steps in shown units over each piece of the air
// springs' pressure-to-force line: the shown value moves by the step and a
// step up then down comes back to the start.
#include "gui/downforce/down_force/down_force_target_text.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using DownForce = veltrin::config::PlanterConfig_DownForce;

// Airbags with applied force in lbs, so a stored pressure is shown as a force. The metric choice
// is not part of the configuration; the tests pass it separately to each call.
PlanterConfig force_shown_airbags(uint32_t airbags) {
  PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  config.mutable_down_force()->set_applied_force_units(DownForce::APPLIED_FORCE_UNITS_LBS);
  config.mutable_nimbrel()->set_down_airbag_count(airbags);
  return config;
}

// One start point and step. The pressure is the stored value, while the step is in the shown unit,
// lbs or kg, and may be negative.
struct TargetStep {
  const char* name;
  uint32_t airbags;
  bool metric;
  bool lift;
  float pressure;
  float step;
};

// The slope changes at the bends, so one shown step is a different pressure change on each piece.
// The cases that cross a bend fail if a single slope is used for the whole step, as from 42 down
// by 10 across the bend at 40.
TEST(DownForceTargetStepTest, AStepMovesTheShownValueByItselfAndBackAgain) {
  const TargetStep steps[] = {
      {"lbs below the low bend", 1, false, false, 5.0f, 10.0f},
      {"lbs across the low bend", 1, false, false, 9.0f, 10.0f},
      {"lbs between the bends", 1, false, false, 25.0f, 10.0f},
      {"lbs down across the high bend", 1, false, false, 42.0f, -10.0f},
      {"lbs at the high bend", 1, false, false, 40.0f, 10.0f},
      {"lbs above the high bend", 1, false, false, 60.0f, -10.0f},
      {"lbs double airbags", 2, false, false, 30.0f, 10.0f},
      {"lbs lift", 1, false, true, 30.0f, -10.0f},
      {"kg below the low bend", 1, true, false, 5.0f, 10.0f},
      {"kg across the low bend", 1, true, false, 8.0f, 10.0f},
      {"kg between the bends", 1, true, false, 25.0f, -10.0f},
      {"kg at the high bend", 1, true, false, 40.0f, 10.0f},
      {"kg down across the high bend", 1, true, false, 41.0f, -10.0f},
      {"kg above the high bend", 1, true, false, 60.0f, 10.0f},
      {"kg double airbags", 2, true, false, 30.0f, -10.0f},
      {"kg lift", 1, true, true, 30.0f, 10.0f},
  };
  for (const TargetStep& s : steps) {
    SCOPED_TRACE(s.name);
    const PlanterConfig config = force_shown_airbags(s.airbags);
    const float shown = down_force_pressure_to_display(config, s.metric, s.lift, s.pressure);
    const float stepped = stepped_down_force_pressure(config, s.metric, s.lift, s.pressure, s.step);
    // Compares in shown units: the new pressure, converted back, must lie one step from the old
    // shown value.
    EXPECT_NEAR(down_force_pressure_to_display(config, s.metric, s.lift, stepped), shown + s.step, 1e-3);
    // The way back is compared in pressure and starts from the stepped value, so a case that
    // crossed a bend crosses it again in the other direction.
    EXPECT_NEAR(stepped_down_force_pressure(config, s.metric, s.lift, stepped, -s.step), s.pressure, 1e-3);
  }
}

// Pins the absolute scale, which the relative checks above cannot: 142 lbs after a step of 10 puts
// the bend at 40 at about 132 lbs.
TEST(DownForceTargetStepTest, TenPoundsUpFromTheHighBendShowsTenPoundsMore) {
  const PlanterConfig config = force_shown_airbags(1);
  const float up = stepped_down_force_pressure(config, false, false, 40.0f, 10.0f);
  EXPECT_EQ(format_down_force_target(config, false, up, false, true), "142 lbs");
  EXPECT_NEAR(stepped_down_force_pressure(config, false, false, up, -10.0f), 40.0f, 1e-4);
}

}  // namespace
}  // namespace Gui::test
