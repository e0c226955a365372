// The down-force controller's planting status: its values, sent once and
// on change, never with Kalvorn down force, nothing in test stand mode.
#include "dataproc/thread/module_outputs/kv_status.h"

#include <gtest/gtest.h>

#include "dataproc/lift/planter_lift_state.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

// Checks when the sender gives out its five values and how it works them out. A step returns the
// values when they have to be sent and nothing otherwise, and it sets the caller's planting flag
// along the way. The sender remembers what it sent last, so the order of steps within a test
// matters, and the table tests use a new sender per case. In order, the values are: conditions in
// range, not planting, fast enough, lifted, and a usable lift input present.
KvStatusInputs kv_planting_inputs() {
  KvStatusInputs inputs;
  inputs.system_status = 2;
  inputs.summary_first = 120.0;
  inputs.ground_speed = 5.0f;
  return inputs;
}

// Idle values are sent too: the first step has nothing to compare with, so it sends even though
// nothing is happening.
TEST(KvStatusTest, SentOnceThenOnlyOnChange) {
  KvStatusSender sender;
  int32_t planting = 1;
  const PlanterLiftState lift;
  KvStatusInputs idle;
  const auto first = sender.step(idle, lift, &planting);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, (KvStatusValues{0, 1, 0, 0, 0}));
  // The flag began as 1, so the step really wrote 0 to it.
  EXPECT_EQ(planting, 0);
  EXPECT_FALSE(sender.step(idle, lift, &planting).has_value());

  const auto planting_now = sender.step(kv_planting_inputs(), lift, &planting);
  ASSERT_TRUE(planting_now.has_value());
  EXPECT_EQ(*planting_now, (KvStatusValues{1, 0, 1, 0, 0}));
  EXPECT_EQ(planting, 1);

  PlanterLiftState lifted_cpm;
  lifted_cpm.cpm_present = 1;
  lifted_cpm.cpm_lifted = 1;
  // The planting inputs are the same as before; the lift state alone changes the last two values
  // and so causes a new send.
  const auto on_lift = sender.step(kv_planting_inputs(), lifted_cpm, &planting);
  ASSERT_TRUE(on_lift.has_value());
  EXPECT_EQ(*on_lift, (KvStatusValues{1, 0, 1, 1, 1}));
}

TEST(KvStatusTest, NeverSentWithKalvornAndForgottenSoItIsSentAfter) {
  KvStatusSender sender;
  int32_t planting = 1;
  const PlanterLiftState lift;
  KvStatusInputs kalvorn = kv_planting_inputs();
  kalvorn.kalvorn = true;
  EXPECT_FALSE(sender.step(kalvorn, lift, &planting).has_value());
  EXPECT_EQ(planting, 1);
  // These values were held back a moment ago and are sent now, so a step that sends nothing must
  // not remember them as sent.
  ASSERT_TRUE(sender.step(kv_planting_inputs(), lift, &planting).has_value());
  // Unchanged values stop before the Kalvorn check; a change is forgotten.
  EXPECT_FALSE(sender.step(kalvorn, lift, &planting).has_value());
  // The Kalvorn step before this had the same values and left the memory alone, so there is still
  // nothing new to send.
  EXPECT_FALSE(sender.step(kv_planting_inputs(), lift, &planting).has_value());
  // Speed 0 changes the values while Kalvorn is set: nothing is sent, but the memory is cleared.
  // The next step therefore sends values equal to the last ones that went out.
  kalvorn.ground_speed = 0.0f;
  EXPECT_FALSE(sender.step(kalvorn, lift, &planting).has_value());
  EXPECT_TRUE(sender.step(kv_planting_inputs(), lift, &planting).has_value());
}

TEST(KvStatusTest, NothingInTestStandMode) {
  KvStatusSender sender;
  // A step does not produce 7, so finding it afterwards proves the flag was left untouched.
  int32_t planting = 7;
  KvStatusInputs stand = kv_planting_inputs();
  stand.system_mode = 4;
  EXPECT_FALSE(sender.step(stand, PlanterLiftState{}, &planting).has_value());
  EXPECT_EQ(planting, 7);
}

TEST(KvStatusTest, PlantingValueRules) {
  // The cases sit on the limits. The summary counts above 0 and up to 999, but not at 1000; speed
  // counts from 1.0, but not at 0.99. The second value is 0 just when the first and third are both
  // 1, so a planter that is too slow gives 1, 1, 0.
  const struct {
    const char* name;
    int32_t status;
    int32_t mode;
    double summary;
    float speed;
    KvStatusValues values;
  } cases[] = {
      {"planting", 2, 0, 1.0, 1.0f, {1, 0, 1, 0, 0}},
      {"summary 999", 2, 0, 999.0, 3.0f, {1, 0, 1, 0, 0}},
      {"summary 1000", 2, 0, 1000.0, 3.0f, {0, 1, 1, 0, 0}},
      {"summary 0", 2, 0, 0.0, 3.0f, {0, 1, 1, 0, 0}},
      {"too slow keeps in range", 2, 0, 100.0, 0.99f, {1, 1, 0, 0, 0}},
      {"not ready", 1, 0, 100.0, 3.0f, {0, 1, 1, 0, 0}},
      {"second configuration", 2, 1, 100.0, 3.0f, {0, 1, 1, 0, 0}},
      {"sidedress", 2, 2, 100.0, 3.0f, {0, 1, 1, 0, 0}},
      {"viewer", 2, 3, 100.0, 3.0f, {1, 0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvStatusSender sender;
    // -1 is neither outcome, so a step that failed to set the flag would be caught.
    int32_t planting = -1;
    KvStatusInputs inputs;
    inputs.system_status = c.status;
    inputs.system_mode = c.mode;
    inputs.summary_first = c.summary;
    inputs.ground_speed = c.speed;
    const auto values = sender.step(inputs, PlanterLiftState{}, &planting);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, c.values);
    EXPECT_EQ(planting, c.values[1] == 0 ? 1 : 0);
  }
}

// Mode 1 and the default speed would give 0, 1, 0 for the first three values; the option overrides
// them and the planting flag.
TEST(KvStatusTest, DemoOptionForcesPlanting) {
  const ScopedOption demo(opt::down_force_control_demo, 1);
  KvStatusSender sender;
  int32_t planting = 0;
  KvStatusInputs not_ready;
  not_ready.system_mode = 1;
  const auto values = sender.step(not_ready, PlanterLiftState{}, &planting);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(*values, (KvStatusValues{1, 0, 1, 0, 0}));
  EXPECT_EQ(planting, 1);
}

TEST(KvStatusTest, LiftValuesFromTheFirstPresentInput) {
  // The two inputs disagree: cpm is down while a calibrated sensor says lifted. The expected 0
  // shows that cpm is asked first.
  PlanterLiftState cpm_down;
  cpm_down.cpm_present = 1;
  cpm_down.lift_sensor_present = 1;
  cpm_down.lift_sensor_lifted = 1;
  cpm_down.lift_sensor_calibrated = 1;
  // An uncalibrated sensor reports neither a lift nor a usable input, and the srm that is also
  // present does not step in for it.
  PlanterLiftState sensor_uncalibrated;
  sensor_uncalibrated.lift_sensor_present = 1;
  sensor_uncalibrated.lift_sensor_lifted = 1;
  sensor_uncalibrated.srm_present = 1;
  sensor_uncalibrated.srm_state = 1;
  // Differs from the case before in calibration alone, which turns both results from 0 to 1.
  PlanterLiftState sensor_up = sensor_uncalibrated;
  sensor_up.lift_sensor_calibrated = 1;
  PlanterLiftState srm_transport;
  srm_transport.srm_present = 1;
  srm_transport.srm_state = 2;
  // Rows that report lifted give neither value, so they cannot replace the other inputs.
  PlanterLiftState rows_only;
  rows_only.row_count = 4;
  rows_only.row_lifted = 1;
  const struct {
    const char* name;
    PlanterLiftState lift;
    int32_t lifted;
    int32_t input;
  } cases[] = {{"cpm lowered", cpm_down, 0, 1},
               {"lift sensor not calibrated", sensor_uncalibrated, 0, 0},
               {"lift sensor lifted", sensor_up, 1, 1},
               {"srm transport", srm_transport, 1, 1},
               {"rows are not consulted", rows_only, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvStatusSender sender;
    int32_t planting = 0;
    const auto values = sender.step(KvStatusInputs{}, c.lift, &planting);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ((*values)[3], c.lifted);
    EXPECT_EQ((*values)[4], c.input);
  }
}

}  // namespace
