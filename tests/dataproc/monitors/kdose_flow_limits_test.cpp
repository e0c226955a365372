// The kDose flow verdicts: the alert band and alarm level around a target,
// row failures, the limits a crop entry gives, the suppression speed and the
// learnt Meridox target.
#include "dataproc/monitors/kdose/kdose_flow_limits.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"

namespace kdose_flow_limits_test {
namespace {

using CropProduct = veltrin::config::PlanterConfig_Crop_Product;
using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Sets just the two fields the limits are tested on; the rest of the product keeps its schema
// defaults.
FertilityProduct kdose_test_product(FertilityProduct::ControlStyle style, bool enabled) {
  FertilityProduct product;
  product.set_control_style(style);
  product.set_enabled(enabled);
  return product;
}

TEST(KDoseFlowLimitsTest, TheBandAndTheAlarmLevelAreStrictAroundTheTarget) {
  // The limits are given as percentages and become fractions of the target, here 0.9 and 0.7. The
  // enable fields are left unset and the checks still run, so they are on by default.
  CropProduct crop;
  crop.set_flow_alert(90);
  crop.set_flow_alarm(70);
  const KDoseFlowLimits limits =
      kdose_flow_limits(&crop, kdose_test_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, true));
  struct Case {
    float measured;
    KDoseFlowState state;
  };
  // For a target of 10 the alert band reaches equally far to both sides, from 9 to 11, and the
  // alarm level is 7. Values exactly on an edge get the milder verdict: 9 and 11 are within, and 7
  // is still an alert.
  const Case cases[] = {
      {10.0f, kKDoseFlowWithin}, {9.0f, kKDoseFlowWithin}, {11.0f, kKDoseFlowWithin}, {8.99f, kKDoseFlowAlert},
      {11.01f, kKDoseFlowAlert}, {7.0f, kKDoseFlowAlert},  {6.99f, kKDoseFlowAlarm},  {0.0f, kKDoseFlowAlarm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measured);
    const KDoseFlowVerdict row = kdose_row_flow_verdict(false, true, 10.0f, c.measured, limits);
    EXPECT_EQ(row.state, c.state);
    // Alarm and alert exclude each other: a flow below the alarm level sets only the alarm,
    // although it is outside the alert band as well.
    EXPECT_EQ(row.alarm, c.state == kKDoseFlowAlarm);
    EXPECT_EQ(row.alert, c.state == kKDoseFlowAlert);
    EXPECT_EQ(kdose_average_flow_verdict(true, 10.0f, c.measured, limits).state, c.state);
  }
}

// Without a valid baseline, a target above 0 or an enabled check nothing
// is raised; a reported row failure is an alarm whatever the limits.
TEST(KDoseFlowLimitsTest, OnlyARowFailureIsRaisedWithoutBaselineTargetOrCropEntry) {
  CropProduct alarms_off;
  alarms_off.set_enable_flow_alarm(false);
  alarms_off.set_enable_flow_alert(false);
  const FertilityProduct product = kdose_test_product(FertilityProduct::CONTROL_STYLE_KDOSE, true);
  // A null crop entry is accepted: the fractions fall back to 0.9 and 0.7, but the flow checks
  // stay off, as the first case below shows.
  const KDoseFlowLimits no_crop = kdose_flow_limits(nullptr, product);
  EXPECT_FLOAT_EQ(no_crop.alert, 0.9f);
  EXPECT_FLOAT_EQ(no_crop.alarm, 0.7f);
  struct Case {
    const char* what;
    KDoseFlowLimits limits;
    bool baseline_valid;
    float target;
  };
  // Each case takes away one condition and keeps the others. The default crop entry leaves the
  // checks on, so in the last two cases it is the baseline or the target alone that holds the
  // verdict back.
  const Case cases[] = {
      {"no crop entry", no_crop, true, 10.0f},
      {"checks off", kdose_flow_limits(&alarms_off, product), true, 10.0f},
      {"baseline not valid", kdose_flow_limits(&CropProduct::default_instance(), product), false, 10.0f},
      {"no target", kdose_flow_limits(&CropProduct::default_instance(), product), true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A flow of 1 against a target of 10 is far below the alarm level of 7, so it would be an
    // alarm if the condition under test were ignored.
    EXPECT_EQ(kdose_row_flow_verdict(false, c.baseline_valid, c.target, 1.0f, c.limits).state, kKDoseFlowWithin);
    // The flow now equals the usual target of 10, so the alarm can come only from the reported
    // failure.
    const KDoseFlowVerdict failed = kdose_row_flow_verdict(true, c.baseline_valid, c.target, 10.0f, c.limits);
    EXPECT_EQ(failed.state, kKDoseFlowRowFailure);
    EXPECT_TRUE(failed.alarm);
  }
}

TEST(KDoseFlowLimitsTest, TankChecksNeedAnEnabledProductOrMeridoxAndFractionsStayWithinOne) {
  CropProduct crop;
  // 25 percent becomes 0.25, while 250 and the flow alert of 120 would give 2.5 and 1.2 and are
  // capped at 1.
  crop.set_tank_alert(25);
  crop.set_tank_alarm(250);
  crop.set_flow_alert(120);
  struct Case {
    FertilityProduct product;
    bool tank_checks;
  };
  // Meridox gets its tank checks even when the product is not enabled. The disabled control style
  // goes the other way and turns them off although the enabled field is true.
  const Case cases[] = {
      {kdose_test_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, true), true},
      {kdose_test_product(FertilityProduct::CONTROL_STYLE_KDOSE_HD, false), false},
      {kdose_test_product(FertilityProduct::CONTROL_STYLE_MERIDOX, false), true},
      {kdose_test_product(FertilityProduct::CONTROL_STYLE_DISABLED, true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product.ShortDebugString());
    const KDoseFlowLimits limits = kdose_flow_limits(&crop, c.product);
    EXPECT_EQ(limits.tank_alert_on, c.tank_checks);
    EXPECT_EQ(limits.tank_alarm_on, c.tank_checks);
    // The fractions are filled in for every case, also where the tank checks are off, so a reader
    // of the limits must look at the on flags and not at the fractions.
    EXPECT_FLOAT_EQ(limits.tank_alert, 0.25f);
    EXPECT_FLOAT_EQ(limits.tank_alarm, 1.0f);
    EXPECT_FLOAT_EQ(limits.alert, 1.0f);
  }
}

TEST(KDoseFlowLimitsTest, TheEvaluationIsSuppressedBelowATenthOfSpeedHeldOrLifted) {
  // The speed limit is strict, so exactly 0.1 is evaluated. Either of the two flags suppresses by
  // itself, even at a speed of 5. A negative speed counts as below the limit; its magnitude is not
  // used.
  EXPECT_TRUE(kdose_flow_suppressed(0.099f, false, false));
  EXPECT_FALSE(kdose_flow_suppressed(0.1f, false, false));
  EXPECT_TRUE(kdose_flow_suppressed(5.0f, true, false));
  EXPECT_TRUE(kdose_flow_suppressed(5.0f, false, true));
  EXPECT_TRUE(kdose_flow_suppressed(-1.0f, false, false));
}

TEST(KDoseFlowLimitsTest, TheLearntTargetDropsTheOuterQuarters) {
  struct Case {
    std::vector<float> samples;
    float mean;
  };
  // The count dropped at each end is the size divided by 4, rounded down. Eight samples lose two
  // per end and leave 3, 4, 5, 6 with mean 4.5; five lose one per end; one or three lose none. The
  // samples come unsorted, so they must be ordered before the ends are cut, and an empty list
  // gives 0 instead of a division by zero.
  const Case cases[] = {
      {{}, 0.0f},
      {{6.0f}, 6.0f},
      {{1.0f, 2.0f, 6.0f}, 3.0f},
      {{4.0f, 100.0f, 3.0f, -50.0f}, 3.5f},
      {{8.0f, 1.0f, 7.0f, 2.0f, 6.0f, 3.0f, 5.0f, 4.0f}, 4.5f},
      {{9.0f, 1.0f, 5.0f, 5.0f, 5.0f}, 5.0f},
  };
  // The case is copied because the table is const; the copy gives the call a vector that it may
  // reorder.
  for (Case c : cases) {
    SCOPED_TRACE(c.samples.size());
    EXPECT_FLOAT_EQ(kdose_interquartile_mean(c.samples), c.mean);
  }
}

}  // namespace
}  // namespace kdose_flow_limits_test
