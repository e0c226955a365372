// The kDose quick test over recording outputs and a manual clock: its
// record's start contents, the starts it refuses, the stages it commands,
// stepped stages cut short, the flow sets it judges and its events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/health_checks/kdose/kdose_quick_test.h"
#include "packets/gui_packets.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "options/options.h"
#include "support/kdose_check_run.h"
#include "support/scoped_option.h"

namespace {

using QuickEvent = RecordingHealthCheckOutputs::Event;
using Quick = KDoseQuickTest;

constexpr int kQuickTestRows = 4;
// Longer than the planned 105 s, so a run in which no stage is cut short still finishes, while one
// that never ends stops the loop.
constexpr int64_t kQuickTestWholeUs = 120'000'000;

// Plays the modules for the quick test: each step ticks the clock, looks up the stage the test is
// now in and reports the rate that the caller's reading function gives for it. Stage 0 is off
// time; after it, odd stages settle on a new rate and even stages read it, which makes four flow
// sets out of stages 1 to 8.
class KDoseQuickRunTest : public ::testing::Test {
 protected:
  void start(int32_t product = 0) { test_.start_test(product, health_check_config(config_), view()); }
  KDoseProductView view() const { return KDoseProductView(status_.products, *info_); }

  // One tick, then one diagnostics packet whose rows read reading(stage).
  void step(const std::function<float(uint32_t)>& reading, uint8_t switches = 0) {
    tick_health_check(test_, clock_, *info_, switches);
    // The tick can end the test, and then there is no current stage to give a reading for.
    if (test_.state() != Quick::ACTIVE) return;
    status_.report(kQuickTestRows, reading(test_.record().stage));
    test_.process_kdose_status_data(clock_.monotonic_us(), view());
  }
  void run(const std::function<float(uint32_t)>& reading) {
    // The first pass runs whatever the state is, because the test need not be ACTIVE until its
    // first tick. A bare state check could end the loop before it began.
    for (int64_t t = 0; t < kQuickTestWholeUs && (t == 0 || test_.state() == Quick::ACTIVE); t += kHealthCheckTickUs) {
      step(reading);
    }
  }
  // The commanded rate of the stage: every row within its window.
  float on_target(uint32_t stage) const { return test_.record().stage_table[stage % 9].rate_end; }

  // Reduces each packet to its speed and the rate of the first row, in the order sent, so a whole
  // run can be compared with one list.
  std::vector<std::pair<float, float>> manual_packets() const {
    std::vector<std::pair<float, float>> packets;
    for (const PlanterControlStartCalPacket& packet : outputs_.starts) packets.emplace_back(packet.speed, packet.rates[0]);
    return packets;
  }

  veltrin::config::PlanterConfig config_ = kdose_health_check_planter(kQuickTestRows);
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = kdose_health_check_info(kQuickTestRows);
  KDoseProductsFixture status_;
  // Has to follow clock_ and outputs_, which are passed to its constructor; members are built in
  // the order they are declared.
  Quick test_{clock_, outputs_};
};

TEST_F(KDoseQuickRunTest, TheRecordStartsWithItsStartContents) {
  const KDoseQuickTestRecord fresh{};
  for (const KDoseQuickTestRecord* record : {&fresh, &test_.record()}) {
    EXPECT_EQ(record->state, 0u);
    // Stage 0 is a real stage, so "none yet" is the highest value instead.
    EXPECT_EQ(record->stage, 0xFFFFFFFFu);
    EXPECT_EQ(record->start_time + record->modules_reporting, 0u);
    for (const auto& flow_set : record->flow_set_row) {
      // 100 is what a status of 1 and a count of 0 give: a flow set starts as passed, with no
      // readings.
      for (const auto& row : flow_set) EXPECT_EQ(row.status * 100 + row.count, 100);
    }
    // The sum is 1 for no responses and passed set. Together with all_passed below, a fresh record
    // already reads as a success, so these fields say nothing until a run has finished.
    for (const auto& row : record->row) EXPECT_EQ(row.responses * 10 + row.passed, 1);
    for (const auto& stage : record->stage_table) {
      EXPECT_EQ(stage.rows_reached, 0u);
      for (const auto& row : stage.row) {
        EXPECT_EQ(row.responses + row.reached, 0u);
        // Zero would mean that the row reached its rate at once.
        EXPECT_EQ(row.time_to_reach, 0xFFFFFFFFu);
        EXPECT_EQ(row.pump_pressure, 0.0f);
      }
    }
    EXPECT_EQ(record->all_passed, 1);
    EXPECT_EQ(record->switches_ok, 0u);
  }
  // The constructor asks for a first GUI record.
  tick_health_check(test_, clock_, *info_);
  EXPECT_EQ(outputs_.gui_types, std::vector<int32_t>{GUI_DATA_IN_KDOSE_QUICK_TEST});
}

TEST_F(KDoseQuickRunTest, StartsOnlyProductZeroOrOneOfAKDoseHdSystem) {
  struct Case {
    const char* name;
    veltrin::config::PlanterConfig_Fertility::FertilitySystem system;
    int32_t product;
  };
  // Each case breaks one condition only: the first has a valid product on the wrong system, the
  // other two have the right system with a product just outside 0 and 1.
  const Case cases[] = {
      {"kDose system", veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE, 0},
      {"product 2", veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD, 2},
      {"product -1", veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config_.mutable_fertility()->set_fertility_system(c.system);
    RecordingHealthCheckOutputs outputs;
    Quick test(clock_, outputs);
    // A second refused start is reported again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // The second attempt leaves the state at STOPPED_ERROR, where it already was, so the event
      // cannot depend on the state changing.
      test.start_test(c.product, health_check_config(config_), view());
      tick_health_check(test, clock_, *info_);
      EXPECT_EQ(test.state(), Quick::STOPPED_ERROR);
    }
    ASSERT_EQ(outputs.events.size(), 2u);
    EXPECT_EQ(outputs.events[1].code, 1369);
    EXPECT_EQ(outputs.events[1].text.rfind("- error - remain ", 0), 0u) << outputs.events[1].text;
    EXPECT_TRUE(outputs.timestamps.empty());
  }
}

TEST_F(KDoseQuickRunTest, RatesAreClampedToTheDefaultRate) {
  struct Case {
    float default_rate, minimum, maximum;
    float rate_default, rate_min, rate_max;
  };
  // The default rate wins over the limits. A minimum of 7 comes down to the default of 5, a
  // maximum of 2 goes up to 5, and negative rates become 0, so that minimum, default and maximum
  // end up in rising order.
  const Case cases[] = {
      {5.0f, 7.0f, 10.0f, 5.0f, 5.0f, 10.0f},
      {-2.0f, -1.0f, 4.0f, 0.0f, 0.0f, 4.0f},
      {5.0f, 3.0f, 2.0f, 5.0f, 3.0f, 5.0f},
  };
  for (const Case& c : cases) {
    KDoseProductConfig* product = config_.mutable_fertility()->mutable_product(0);
    product->set_default_rate(c.default_rate);
    product->set_target_rate_minimum(c.minimum);
    product->set_target_rate_maximum(c.maximum);
    Quick test(clock_, outputs_);
    test.start_test(0, health_check_config(config_), view());
    EXPECT_EQ(test.record().rate_default, c.rate_default);
    EXPECT_EQ(test.record().rate_min, c.rate_min);
    EXPECT_EQ(test.record().rate_max, c.rate_max);
  }
}

TEST_F(KDoseQuickRunTest, TimesAreClampedBeforeTheyBecomeMicroseconds) {
  KDoseProductConfig* product = config_.mutable_fertility()->mutable_product(0);
  // Converting NaN, a negative or a too large float to an unsigned integer is undefined in C++, so
  // the clamp has to come first. These three values cover those cases: the first two become 0 and
  // the last becomes the highest 32-bit count, about 4295 s.
  product->set_pump_cal_stepped_to_off_time(std::nanf(""));
  product->set_pump_cal_at_rate_settling_time(-3.0f);
  product->set_pump_cal_at_rate_recording_time(1.0e12f);
  start();
  const KDoseQuickTestRecord& record = test_.record();
  EXPECT_EQ(record.stage_table[0].duration, 0u);
  EXPECT_EQ(record.stage_table[1].duration, 0u);
  EXPECT_EQ(record.stage_table[2].duration, 0xFFFFFFFFu);
  EXPECT_EQ(record.stage_table[3].start_offset, 0xFFFFFFFFu);  // the sum saturates
  EXPECT_EQ(record.total_duration, 0xFFFFFFFFu);
}

TEST_F(KDoseQuickRunTest, RowsOnTargetPassEveryFlowSetWithEachSteppedStageCutShort) {
  start();
  // 5 s off, then four times 20 s of settling and 5 s of reading: 5 + 4 x 25 = 105 s.
  EXPECT_EQ(test_.record().total_duration, 105'000'000u);
  EXPECT_EQ(test_.record().speed_mid, 5.0f);
  run([this](uint32_t stage) { return on_target(stage); });
  ASSERT_EQ(test_.state(), Quick::COMPLETE);
  EXPECT_EQ(outputs_.events, (std::vector<QuickEvent>{{1368, " - 4 of 4 modules reporting"}}));
  tick_health_check(test_, clock_, *info_);
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::KDose);
  // Manual rates at stages 0, 1, 3, 5 and 7, then the zero of the end and
  // the stop's zero; each packet carries code 24.
  const std::vector<std::pair<float, float>> expected = {{5.0f, 0.0f}, {5.0f, 5.0f}, {5.0f, 10.0f}, {3.0f, 3.0f},
                                                         {3.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
  // The reading stages 2, 4, 6 and 8 send nothing of their own, as they keep the rate their
  // settling stage has set.
  EXPECT_EQ(manual_packets(), expected);
  EXPECT_EQ(outputs_.starts[1].id, 24);
  EXPECT_EQ(outputs_.starts[1].ramp_flags[0], 0);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{24});
  const KDoseQuickTestRecord& record = test_.record();
  EXPECT_LT(record.duration, 30'000'000u);  // 25 s of reading and off time, four short settlings
  // 5 s at a 60 ms tick give about 83 readings, so more than 40 holds with a wide margin.
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(record.flow_set_row[f][3].status, 1);
    EXPECT_GT(record.flow_set_row[f][3].count, 40);  // every reading of 5 s counts
  }
  EXPECT_FLOAT_EQ(record.flow_set_row[1][0].average, 10.0f);
  EXPECT_EQ(record.all_passed, 1);
}

TEST_F(KDoseQuickRunTest, AllRowsInTheWindowEndTheSettlingStageAtTheNextTick) {
  start();
  // The time of the first tick, when stage 0 begins.
  const int64_t begin = clock_.monotonic_us() + kHealthCheckTickUs;
  // Closed for stage 0, off target for 3 s of stage 1, then on target.
  run([&](uint32_t stage) {
    if (stage == 1 && clock_.monotonic_us() - begin < 8'000'000) return 0.0f;
    return stage >= 2 ? -1.0f : on_target(stage);
  });
  const KDoseQuickTestRecord& record = test_.record();
  // Stage 1 ends after 3 of its 20 s, so 17 s drop out of the plan. The tolerance of 150 ms covers
  // a few ticks.
  const uint32_t cut = 105'000'000u - record.duration;
  EXPECT_NEAR(cut, 17'000'000.0, 150'000.0);
  EXPECT_NEAR(record.stage_table[1].duration, 3'000'000.0, 150'000.0);
  EXPECT_NEAR(record.stage_table[1].row[0].time_to_reach, 3'000'000.0, 150'000.0);
  for (uint32_t s = 2; s < 9; ++s) {
    // Counts the reading and settling stages between stage 1 and stage s. For s = 5 both come to 2
    // and 1: 5 s + 3 s + 2 x 5 s + 1 x 20 s = 38 s. This proves that the cut moves the start of
    // every later stage.
    const uint32_t readings_before = (s - 1) / 2;
    const uint32_t settlings_before = (s - 2) / 2;
    EXPECT_EQ(record.stage_table[s].start_offset,
              5'000'000u + record.stage_table[1].duration + 5'000'000u * readings_before + 20'000'000u * settlings_before)
        << "stage " << s;
  }
  // Only stage 1 reached; the later stepped stages ran their full time.
  EXPECT_EQ(record.stage_table[3].duration, 20'000'000u);
  EXPECT_EQ(outputs_.events.back().code, 1369);
}

TEST_F(KDoseQuickRunTest, TheRemainingTimeMovesWithTheCut) {
  start();
  std::vector<uint32_t> remaining;
  int64_t begin = 0;
  for (int i = 0; i < 200; ++i) {
    // begin is set by the first reading, so the 8 s cover the 5 s of stage 0 and 3 s of stage 1.
    step([&](uint32_t stage) {
      if (begin == 0) begin = clock_.monotonic_us();
      return stage == 1 && clock_.monotonic_us() - begin < 8'000'000 ? 0.0f : on_target(stage);
    });
  }
  // 12 s in: 93 s left as planned, 17 s less after the cut.
  const RecordingHealthCheckOutputs& out = outputs_;
  // Read from the last record sent to the GUI, which can be older than the test's own by the
  // interval between sends; the tolerance of 400 ms allows for that. The expected value is 105 -
  // 12 - 17 = 76 s.
  const auto record = out.last_gui_record<KDoseQuickTestRecord>();
  EXPECT_NEAR(record.remaining, 105'000'000.0 - 12'000'000.0 - 17'000'000.0, 400'000.0);
}

TEST_F(KDoseQuickRunTest, TheClosedSetPassesOnlyWithinAHundredthOfAGallon) {
  struct Case {
    float closed;
    int16_t status;
    int32_t event;
  };
  // The negative case shows that the distance from zero counts: -0.011 is below the limit as a
  // plain number but more than a hundredth away.
  const Case cases[] = {{0.005f, 1, 1368}, {0.0f, 1, 1368}, {0.02f, 0, 1369}, {-0.011f, 0, 1369}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    RecordingHealthCheckOutputs outputs;
    Quick test(clock_, outputs);
    test.start_test(0, health_check_config(config_), view());
    for (int64_t t = 0; t < kQuickTestWholeUs && (t == 0 || test.state() == Quick::ACTIVE); t += kHealthCheckTickUs) {
      tick_health_check(test, clock_, *info_);
      const uint32_t stage = test.record().stage;
      // Only stages 7 and 8, the closed set, get the value under test. The other stages stay on
      // target, so a failing event can come from the closed set alone.
      status_.report(kQuickTestRows, stage >= 7 && stage < 9 ? c.closed : test.record().stage_table[stage % 9].rate_end);
      test.process_kdose_status_data(clock_.monotonic_us(), view());
    }
    EXPECT_EQ(test.record().flow_set_row[3][0].status, c.status);
    EXPECT_EQ(test.record().flow_set_row[0][0].status, 1);
    EXPECT_EQ(outputs.events.back().code, c.event);
  }
}

TEST_F(KDoseQuickRunTest, TheMasterPlantSwitchOffAtTheStartEndsTheTestAtTheFirstTick) {
  start();
  step([](uint32_t) { return 0.0f; }, kSwitchMasterPlantOff);
  EXPECT_EQ(test_.state(), Quick::STOPPED_MASTER_PLANT_OFF);
  // There is no name for this state, so the readable reason has to come from the event text
  // checked below.
  EXPECT_STREQ(Quick::state_name(test_.state()), "?");
  ASSERT_EQ(outputs_.events.size(), 1u);
  EXPECT_EQ(outputs_.events[0].code, 1370);
  EXPECT_EQ(outputs_.events[0].text.rfind("- Master Plant OFF - remain ", 0), 0u) << outputs_.events[0].text;
  EXPECT_NE(outputs_.events[0].text.find("- speeds 3 5 5 MPH"), std::string::npos) << outputs_.events[0].text;
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{24});
  EXPECT_TRUE(outputs_.timestamps.empty());
}

TEST_F(KDoseQuickRunTest, TheForcedFinishIgnoresTheMasterPlantSwitch) {
  // Both options need a named object: an unnamed temporary would be destroyed at the end of its
  // own line, before the test starts.
  const ScopedOption debug(opt::d_kdose_health_check, 1);
  const ScopedOption forced(opt::d_health_check_forced_finish, 1);
  start();
  step([](uint32_t) { return 0.0f; }, kSwitchMasterPlantOff);
  EXPECT_EQ(test_.state(), Quick::ACTIVE);
}

TEST_F(KDoseQuickRunTest, AStopEndsTheRunWithTheUserText) {
  start();
  // 20 ticks are 1.2 s, so about 103.8 s remain, which is why the text below is matched only up to
  // "remain 10".
  for (int i = 0; i < 20; ++i) step([this](uint32_t stage) { return on_target(stage); });
  test_.stop_test();
  // The state and the event are checked without another tick, so the stop has to do its work
  // inside the call.
  EXPECT_EQ(test_.state(), Quick::STOPPED_USER);
  ASSERT_EQ(outputs_.events.size(), 1u);
  EXPECT_EQ(outputs_.events[0].code, 1370);
  EXPECT_EQ(outputs_.events[0].text.rfind("- user stopped - remain 10", 0), 0u) << outputs_.events[0].text;
  EXPECT_NE(outputs_.events[0].text.find(" sec - duration 105.0 sec - speeds 3 5 5 MPH"), std::string::npos)
      << outputs_.events[0].text;
  EXPECT_EQ(outputs_.starts.back().rates[0], 0.0f);
  // A stop outside "ACTIVE" changes nothing; a start while active is ignored.
  test_.stop_test();
  EXPECT_EQ(outputs_.events.size(), 1u);
}

TEST_F(KDoseQuickRunTest, WithoutATargetedRowTheTestFails) {
  info_->liquid.fill({});  // no module serves the product
  start();
  run([](uint32_t) { return 0.0f; });
  ASSERT_EQ(test_.state(), Quick::COMPLETE);
  // With no row to wait for, "all rows reached" must not hold for the empty set: no settling stage
  // is cut and the full 105 s pass. The result must not be a pass either, although the record
  // starts out as passed.
  EXPECT_EQ(test_.record().duration, 105'000'000u);
  EXPECT_EQ(outputs_.events, (std::vector<QuickEvent>{{1369, " - 0 of 0 modules reporting"}}));
}

TEST_F(KDoseQuickRunTest, ASilentOrSlowRowFailsAndTheOthersPass) {
  start();
  for (int64_t t = 0; t < kQuickTestWholeUs && (t == 0 || test_.state() == Quick::ACTIVE); t += kHealthCheckTickUs) {
    tick_health_check(test_, clock_, *info_);
    const uint32_t stage = test_.record().stage;
    // Fills in all the rows, so silencing row 1 and changing row 2 have to come after it in each
    // round.
    status_.report(kQuickTestRows, on_target(stage));
    status_.silence(1);
    // Stages 3 and 4 ask for 10, so 7 spoils the second flow set only; row 2 is back on target for
    // the third.
    if (stage == 3 || stage == 4) status_.module_of_row(2).rate = 7.0f;  // never reaches the maximum
    test_.process_kdose_status_data(clock_.monotonic_us(), view());
  }
  ASSERT_EQ(test_.state(), Quick::COMPLETE);
  const KDoseQuickTestRecord& record = test_.record();
  // The sum is 2 only if both rows passed, so the bad rows do not drag the good ones down.
  EXPECT_EQ(record.row[0].passed + record.row[3].passed, 2);
  EXPECT_EQ(record.row[1].passed, 0);
  EXPECT_EQ(record.flow_set_row[0][1].status + record.flow_set_row[3][1].status, 0);
  EXPECT_EQ(record.row[2].passed, 0);
  EXPECT_EQ(record.flow_set_row[1][2].status, 0);  // the maximum not reached
  EXPECT_EQ(record.flow_set_row[2][2].status, 1);
  EXPECT_EQ(record.stage_table[3].duration, 20'000'000u);  // not every row reached
  // Row 2 fails but still counts as reporting; only the silent row 1 is missing.
  EXPECT_EQ(outputs_.events.back(), (QuickEvent{1369, " - 3 of 4 modules reporting"}));
}

TEST_F(KDoseQuickRunTest, GuiRecordsGoAtMostEveryTwoHundredMilliseconds) {
  start();
  std::vector<int64_t> times;
  for (int i = 0; i < 100; ++i) {
    const std::size_t before = outputs_.gui_types.size();
    // Readings 3 above the target keep the rows outside their window, so no settling stage is cut
    // short while the sends are timed.
    step([this](uint32_t stage) { return on_target(stage) + 3.0f; });
    if (outputs_.gui_types.size() > before) times.push_back(clock_.monotonic_us());
  }
  ASSERT_GT(times.size(), 10u);
  // Starts at 2, so the gap between the first two records is not held to the limit. At 60 ms a
  // tick, the first tick past 200 ms is the fourth, at 240 ms.
  for (std::size_t i = 2; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 200'000) << i;
}

}  // namespace
