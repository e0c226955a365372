// The kDose flow baseline store: what a tick collects, how a tick starts
// and ends, the whole-second change of the module time, the Meridox target,
// indices out of range and how long a raised flag stays active.
#include "dataproc/monitors/kdose/kdose_flow_baseline.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace kdose_flow_baseline_test {
namespace {

using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Row 53 is the highest row index the store accepts and 1 the highest product index, so this walk
// through two ticks also covers the far corner of the table.
TEST(KDoseFlowBaselineTest, ATickCollectsMeansAndFailuresAndTheNextStartsClean) {
  KDoseFlowBaseline store;
  // Two target values make the mean differ from the last value: (10 + 20) / 2 = 15, while
  // last_target ends at 20. A store that merely kept the latest value would fail the mean check
  // below.
  kdose_flow_baseline_add_target(store, 1, 53, 10.0f);
  kdose_flow_baseline_add_target(store, 1, 53, 20.0f);
  kdose_flow_baseline_add_monitor(store, 1, 53, 3.0f);
  kdose_flow_baseline_set_fail(store, 1, 53, 0);
  EXPECT_EQ(kdose_flow_baseline_fail(store, 1, 53), 0);
  kdose_flow_baseline_set_fail(store, 1, 53, 1);
  // The last argument decides how far the stop reaches. With false only the row's own running flag
  // drops to 0, and the product-wide flag keeps its 1.
  kdose_flow_baseline_clear_running(store, 1, 53, 0, false);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store, 1, 53), 15.0f);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_monitor_mean(store, 1, 53), 3.0f);
  EXPECT_EQ(kdose_flow_baseline_new_fail(store, 1, 53), 1);
  EXPECT_EQ(kdose_flow_baseline_running(store, 1, 53), 0);
  EXPECT_EQ(kdose_flow_baseline_all_running(store, 1), 1) << "an inactive row leaves the product running";
  // A different row, this time passed with true, is enough to drop the product-wide flag; row 53
  // plays no part in it.
  kdose_flow_baseline_clear_running(store, 1, 0, 0, true);
  EXPECT_EQ(kdose_flow_baseline_all_running(store, 1), 0);

  // The new tick sets the running flags back to 1 and empties the means, but it must carry the
  // failure of row 53 over as the previous tick's state, since new_fail compares against that.
  kdose_flow_baseline_new_tick(store);
  EXPECT_EQ(kdose_flow_baseline_running(store, 1, 53), 1);
  EXPECT_EQ(kdose_flow_baseline_all_running(store, 1), 1);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store, 1, 53), 0.0f);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_monitor_mean(store, 1, 53), 0.0f);
  EXPECT_FLOAT_EQ(store.rows[1][53].last_target, 20.0f) << "the last values stay";
  EXPECT_FLOAT_EQ(store.rows[1][53].last_monitor, 3.0f);
  // The same call gave new_fail 1 in the first tick. Here the failure is a continuing one, so it
  // no longer counts as new.
  kdose_flow_baseline_set_fail(store, 1, 53, 1);
  EXPECT_EQ(kdose_flow_baseline_new_fail(store, 1, 53), 0) << "it failed in the previous tick too";
}

TEST(KDoseFlowBaselineTest, IndicesOutOfRangeChangeNothingAndReadAsZero) {
  KDoseFlowBaseline store;
  // Each pair is one step outside the table in a single index: products run from 0 to 1 and rows
  // from 0 to 53. The other index stays valid, so a guard that checks only one of the two is
  // caught.
  const int indices[][2] = {{-1, 0}, {2, 0}, {0, -1}, {0, 54}};
  for (const auto& index : indices) {
    SCOPED_TRACE(testing::Message() << index[0] << "," << index[1]);
    kdose_flow_baseline_add_target(store, index[0], index[1], 1.0f);
    kdose_flow_baseline_add_monitor(store, index[0], index[1], 1.0f);
    kdose_flow_baseline_set_fail(store, index[0], index[1], 1);
    // Passing true matters for the pairs with product 0: the product is valid and only the row is
    // bad, so a missing row check would clear the product-wide flag that is read after the loop.
    kdose_flow_baseline_clear_running(store, index[0], index[1], 0, true);
    kdose_flow_baseline_add_sample(store, index[0], index[1], 1.0f);
    EXPECT_EQ(kdose_flow_baseline_running(store, index[0], index[1]), 0);
    EXPECT_EQ(kdose_flow_baseline_fail(store, index[0], index[1]), 0);
    EXPECT_FLOAT_EQ(kdose_flow_baseline_target_mean(store, index[0], index[1]), 0.0f);
  }
  // One store is shared by the whole loop, so this shows that none of the rejected calls touched
  // product 0. An invalid product reads as 0, hence as not running.
  EXPECT_EQ(kdose_flow_baseline_all_running(store, 0), 1);
  EXPECT_EQ(kdose_flow_baseline_all_running(store, 2), 0);
  EXPECT_FLOAT_EQ(kdose_flow_baseline_reference(store, -1), 0.0f);
}

TEST(KDoseFlowBaselineTest, ANewWholeSecondOfModuleTimeStartsTheNextTick) {
  struct Case {
    int64_t time;
    int changed;
  };
  // The cases form a sequence on one store, and their order matters because each time is compared
  // with the second seen before it. A fresh store counts as second 0, so 999'999 changes nothing.
  // 2'000'001 goes back within second 2 and is no change, while 500'000 goes back to second 0 and
  // is one: the test is for a different second, not a later one.
  const Case cases[] = {{999'999, 0}, {1'000'000, 1}, {1'999'999, 0}, {2'500'000, 1}, {2'000'001, 0}, {500'000, 1}};
  KDoseFlowBaseline store;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(kdose_flow_baseline_second_changed(store, c.time), c.changed);
  }
  // The stored time keeps its microseconds and is not rounded down to the second.
  EXPECT_EQ(store.tick_time, 500'000);
}

// The Meridox target is the configured one when above 0, else learnt from
// the samples of the tick; other products have none and keep no samples.
TEST(KDoseFlowBaselineTest, AMeridoxProductLearnsItsTargetOnlyWithoutAConfiguredOne) {
  struct Case {
    FertilityProduct::ControlStyle style;
    float configured;
    std::vector<float> samples;
    float reference;
  };
  // With four samples a quarter is one value, so sorted 1, 4, 6, 100 loses 1 and 100 and leaves (4
  // + 6) / 2 = 5. With three samples a quarter rounds down to 0 values and the plain mean 6
  // remains. The last case has a configured target, yet its control style is not Meridox, so the
  // reference stays 0.
  const Case cases[] = {
      {FertilityProduct::CONTROL_STYLE_MERIDOX, 0.0f, {100.0f, 4.0f, 6.0f, 1.0f}, 5.0f},
      {FertilityProduct::CONTROL_STYLE_MERIDOX, 0.0f, {4.0f, 6.0f, 8.0f}, 6.0f},
      {FertilityProduct::CONTROL_STYLE_MERIDOX, 12.5f, {4.0f, 6.0f, 8.0f}, 12.5f},
      {FertilityProduct::CONTROL_STYLE_KDOSE_HD, 12.5f, {4.0f, 6.0f, 8.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.configured << " " << c.samples.size());
    veltrin::config::PlanterConfig config;
    // A first product of another style fills index 0, so the case under test sits at index 1. The
    // crop's products are matched to the fertility products by position, which is why the crop
    // gets a filler entry too.
    config.mutable_fertility()->add_product()->set_control_style(FertilityProduct::CONTROL_STYLE_KDOSE);
    config.mutable_fertility()->add_product()->set_control_style(c.style);
    auto* crop = config.add_crop();
    crop->add_product();
    crop->add_product()->set_meridox_target_or_auto(c.configured);
    KDoseFlowBaseline store;
    kdose_flow_baseline_configure(store, config);
    for (float sample : c.samples) kdose_flow_baseline_add_sample(store, 1, 7, sample);
    // The reference is read after this step because the samples are turned into a learnt target
    // here, once they have all been added.
    kdose_flow_baseline_trim_means(store);
    EXPECT_FLOAT_EQ(kdose_flow_baseline_reference(store, 1), c.reference);
    kdose_flow_baseline_new_tick(store);
    EXPECT_TRUE(store.products[1].samples.empty());
    // The second pass runs on an emptied sample list. A learnt target does not survive from the
    // tick before, whereas a configured 12.5 does, since a new tick leaves the configuration
    // alone.
    kdose_flow_baseline_trim_means(store);
    EXPECT_FLOAT_EQ(kdose_flow_baseline_reference(store, 1), c.configured > 0.0f ? c.reference : 0.0f)
        << "a tick without samples learns 0";
  }
}

// Each flag is active while set and less than 4 s after it rose; the
// alarm and the alert keep their own times.
TEST(KDoseFlowBaselineTest, AFlagIsActiveWhileSetAndYoungerThanFourSeconds) {
  struct Case {
    const char* name;
    int32_t flag;
    int64_t time;
    int64_t now;
    bool active;
  };
  // Times are in microseconds, so the limit is an age of 4'000'000: 13'999'999 - 10'000'000 =
  // 3'999'999 is still active and one more is not. The last case shows that a rise time of 0 is an
  // ordinary time and does not mean that the flag was never raised.
  const Case cases[] = {
      {"just raised", 1, 10'000'000, 10'000'000, true},
      {"one microsecond short of 4 s", 1, 10'000'000, 13'999'999, true},
      {"exactly 4 s", 1, 10'000'000, 14'000'000, false},
      {"long ago", 1, 10'000'000, 60'000'000, false},
      {"cleared, though young", 0, 10'000'000, 10'500'000, false},
      {"raised at time 0", 1, 0, 3'999'999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KDoseFlowBaseline alarm;
    alarm.flow_alarm_flag = c.flag;
    alarm.flow_alarm_time = c.time;
    alarm.flow_alert_flag = 1;
    alarm.flow_alert_time = c.now - 5'000'000;  // stale: only the alarm is read
    EXPECT_EQ(kdose_flow_alarm_active(alarm, c.now), c.active);
    EXPECT_FALSE(kdose_flow_alert_active(alarm, c.now));

    // The roles are swapped: the alert carries the case and the alarm is set but 5 s old, so
    // reading the wrong pair of fields gives a wrong answer in one of the two halves.
    KDoseFlowBaseline alert;
    alert.flow_alert_flag = c.flag;
    alert.flow_alert_time = c.time;
    alert.flow_alarm_flag = 1;
    alert.flow_alarm_time = c.now - 5'000'000;
    EXPECT_EQ(kdose_flow_alert_active(alert, c.now), c.active);
    EXPECT_FALSE(kdose_flow_alarm_active(alert, c.now));
  }
}

}  // namespace
}  // namespace kdose_flow_baseline_test
