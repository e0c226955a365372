// The kDose pump calibration over recording outputs and a manual clock:
// its record's start contents, the duty-cycle steps it plans, the refused
// settings, a run that finds both points, its stops, its commands and the
// expected row flow the screens show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "packets/gui_packets.h"
#include "support/kdose_check_run.h"

namespace {

using Pump = KDosePumpCalibration;

constexpr int kPumpRows = 4;
// Upper bound in simulated time, so a calibration that never ends fails its test instead of
// looping forever. The longest plan, 21 steps of 4 s for each of two points, takes 168 s and fits
// well inside it.
constexpr int64_t kPumpRunUs = 300'000'000;
// In order: minimum rate, minimum speed, maximum rate, maximum speed. The rates are in gallons per
// acre.
constexpr Pump::Points kPumpPoints{3.0f, 3.0f, 10.0f, 5.0f};

// Runs the calibration in a closed loop: the tick commands a duty cycle through the recorded
// outputs, pwm() reads it back, and flow_ turns it into the total flow of the next packets. A test
// shapes the pump by replacing flow_, and the planned steps by changing product() before start().
class KDosePumpCalibrationRunTest : public ::testing::Test {
 protected:
  // Each step lasts 1 s off, 2 s settling and 1 s recording, 4 s in all. The tests that count
  // ticks or read a duration in an event text depend on these three times.
  KDosePumpCalibrationRunTest() {
    KDoseProductConfig* product = config_.mutable_fertility()->mutable_product(0);
    product->set_pump_pwm_minimum(15.0f);
    product->set_target_pwm_bump(5);
    product->set_pump_cal_stepped_to_off_time(1.0f);
    product->set_pump_cal_at_rate_settling_time(2.0f);
    product->set_pump_cal_at_rate_recording_time(1.0f);
  }
  KDoseProductConfig& product() { return *config_.mutable_fertility()->mutable_product(0); }
  KDoseProductView view() const { return KDoseProductView(status_.products, *info_); }
  // After a tick, which reads the switches.
  void start(const Pump::Points& points = kPumpPoints) {
    tick_health_check(test_, clock_, *info_, 0);
    test_.start_calibration(7, 0, health_check_config(config_), points, view());
  }

  // The pump's duty cycle as last overridden.
  uint32_t pwm() const {
    // A released override counts as 0 whatever percent it carries, so the default flow_ then
    // reports no flow.
    if (outputs_.pwm_overrides.empty() || !outputs_.pwm_overrides.back().enabled) return 0;
    return outputs_.pwm_overrides.back().percent;
  }
  // One tick and both kDose packets: the total flow follows the duty cycle.
  void step(uint8_t switches = 0, float pump_pressure = 30.0f) {
    // The tick must come before the packets: it may change the duty cycle, and the flow reported
    // below has to belong to the duty cycle now in force. The values that grow with the row let a
    // test tell the rows apart and check maxima and averages.
    tick_health_check(test_, clock_, *info_, switches);
    status_.report(kPumpRows, 5.0f, 0.2f);
    for (int row = 0; row < kPumpRows; ++row) {
      KDoseModuleStatus& module = status_.module_of_row(row);
      module.pressure = 20.0f;
      module.ball_position_actual = 30.0f + static_cast<float>(row);
      module.flow_stability = 90 + row;
      module.pressure_stability = 80;
    }
    status_.products[0].pump_pressure = pump_pressure;
    status_.products[0].module_gpm_total = flow_(pwm());
    test_.process_kdose_status_data(view());
    test_.process_kdose_diagnostics_data(view());
  }
  void run() {
    // This relies on start_calibration() making the state ACTIVE at once. A refused or already
    // ended calibration gets no step here.
    for (int64_t t = 0; t < kPumpRunUs && test_.state() == Pump::ACTIVE; t += kHealthCheckTickUs) step();
  }

  veltrin::config::PlanterConfig config_ = kdose_health_check_planter(kPumpRows);
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = kdose_health_check_info(kPumpRows);
  KDoseProductsFixture status_;
  // 15 % gives 0.675 gpm (the minimum point's 0.727), 40 % 4.05 gpm (the maximum point's 4.04).
  std::function<float(uint32_t)> flow_ = [](uint32_t duty) { return duty == 0 ? 0.0f : (duty - 10.0f) * 0.135f; };
  // Declared after clock_ and outputs_ because members are built in declaration order and this one
  // is constructed from both.
  Pump test_{clock_, outputs_};
};

TEST_F(KDosePumpCalibrationRunTest, TheRecordStartsWithItsStartContents) {
  const KDosePumpCalibrationRecord fresh{};
  // The same checks run on a value-initialized record and on the record of a calibration that was
  // never started, so the two cannot drift apart.
  for (const KDosePumpCalibrationRecord* record : {&fresh, &test_.record()}) {
    EXPECT_EQ(record->state + record->rate_stage + record->cycle + record->duty_cycle_stage, 0u);
    EXPECT_EQ(record->steps, 21u);
    EXPECT_EQ(record->dc_begin, 0u);
    EXPECT_EQ(record->dc_inc, 5u);
    EXPECT_EQ(record->dc_limit, 100u);
    EXPECT_EQ(record->off_time + record->settling_time + record->recording_time + record->duration + record->remaining, 0u);
    for (const auto& point : record->point) {
      EXPECT_EQ(point.found + point.steps_started + point.spare, 0u);
      // Zero would name a real step, the first one, so "no step found" needs a value outside the
      // table.
      EXPECT_EQ(point.found_step, 0xFFFFFFFFu);
      for (const auto& step : point.step) {
        EXPECT_EQ(step.status + step.diagnostics_count + step.status_count, 0u);
        // Row 53 lies far beyond the four rows in use, which shows that the start contents reach
        // the unused rows too.
        EXPECT_EQ(step.row[53].spare + step.row[53].diagnostics_count + step.row[53].status_count, 0u);
      }
    }
    EXPECT_EQ(record->row_reported[53], 0u);
  }
  tick_health_check(test_, clock_, *info_);
  EXPECT_EQ(outputs_.gui_types, std::vector<int32_t>{GUI_DATA_IN_KDOSE_PUMP_CALIBRATION});
}

TEST_F(KDosePumpCalibrationRunTest, TheStepsRunFromTheMinimumDutyCycleByTheBump) {
  struct Case {
    float minimum, maximum;
    uint32_t bump;
    uint32_t steps, dc_inc;
    std::vector<uint32_t> duty_cycles;
  };
  // A bump of 1 from 20 to 95 would need 76 steps, but the table takes 21, so the increment widens
  // to 4. The record still says 21 steps, while only 19 are started: after 92 the next duty cycle
  // would be 96, above the maximum of 95.
  std::vector<uint32_t> by_four;
  for (uint32_t duty = 20; duty <= 92; duty += 4) by_four.push_back(duty);
  const Case cases[] = {
      {20.0f, 95.0f, 10, 8, 10, {20, 30, 40, 50, 60, 70, 80, 90}},
      {20.0f, 95.0f, 1, 21, 4, by_four},
      {20.0f, 20.0f, 7, 1, 7, {20}},
  };
  flow_ = [](uint32_t) { return 0.0f; };  // every step too low
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bump);
    product().set_pump_pwm_minimum(c.minimum);
    product().set_pump_pwm_maximum(c.maximum);
    product().set_target_pwm_bump(c.bump);
    // The same calibration object is started again for each case, so this also checks that a start
    // after STOPPED_ERROR plans its steps afresh.
    start();
    EXPECT_EQ(test_.record().steps, c.steps);
    EXPECT_EQ(test_.record().dc_inc, c.dc_inc);
    run();
    EXPECT_EQ(test_.state(), Pump::STOPPED_ERROR);
    const auto& point = test_.record().point[Pump::MAXIMUM];
    std::vector<uint32_t> duty_cycles;
    // Only the first steps_started entries belong to this run.
    for (uint32_t i = 0; i < point.steps_started; ++i) {
      duty_cycles.push_back(point.step[i].duty_cycle);
      EXPECT_EQ(point.step[i].status, Pump::LOW_TOTAL_RATE);
    }
    EXPECT_EQ(duty_cycles, c.duty_cycles);
  }
}

TEST_F(KDosePumpCalibrationRunTest, UnsoundSettingsAndPointsEndInStoppedError) {
  struct Case {
    const char* name;
    std::function<void(KDoseProductConfig&)> change;
    Pump::Points points;
  };
  // NaN compares false with everything, so a plain "below zero" check would let it through.
  // Infinity likewise passes a check for a positive number.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"bump 0", [](KDoseProductConfig& p) { p.set_target_pwm_bump(0); }, kPumpPoints},
      {"minimum above the maximum", [](KDoseProductConfig& p) { p.set_pump_pwm_minimum(96.0f); }, kPumpPoints},
      {"maximum above 100", [](KDoseProductConfig& p) { p.set_pump_pwm_maximum(140.0f); }, kPumpPoints},
      {"rate not a number", [](KDoseProductConfig&) {}, {nan, 3.0f, 10.0f, 5.0f}},
      {"negative speed", [](KDoseProductConfig&) {}, {3.0f, 3.0f, 10.0f, -5.0f}},
      {"infinite rate", [](KDoseProductConfig&) {}, {3.0f, 3.0f, std::numeric_limits<float>::infinity(), 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own copy; otherwise the bump of 0 from the first case would make all
    // the later ones fail for the wrong reason.
    veltrin::config::PlanterConfig config = config_;
    c.change(*config.mutable_fertility()->mutable_product(0));
    RecordingHealthCheckOutputs outputs;
    Pump test(clock_, outputs);
    test.start_calibration(1, 0, health_check_config(config), c.points, view());
    tick_health_check(test, clock_, *info_);
    EXPECT_EQ(test.state(), Pump::STOPPED_ERROR);
    ASSERT_EQ(outputs.events.size(), 1u);
    EXPECT_EQ(outputs.events[0].code, 1372);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    // Remain and duration are 0.0 because no step was planned.
    EXPECT_EQ(outputs.events[0].text.rfind("- error - remain 0.0 sec - duration 0.0 sec - ratess ", 0), 0u)
        << outputs.events[0].text;
    EXPECT_EQ(outputs.stops, std::vector<int32_t>{26});
  }
}

TEST_F(KDosePumpCalibrationRunTest, FindsTheMaximumThenTheMinimumPointAndEndsQuietly) {
  start();
  EXPECT_EQ(test_.record().id, 7u);
  run();
  ASSERT_EQ(test_.state(), Pump::COMPLETE);
  const KDosePumpCalibrationRecord& record = test_.record();
  // Flow goes with rate times speed: the minimum point has 3 x 3 = 9 against 10 x 5 = 50, so its
  // flow is 0.18 of the maximum point's, 4.0404 x 0.18 = 0.7273.
  EXPECT_NEAR(record.max_flow, 4.0404, 0.001);
  EXPECT_NEAR(record.min_flow, 0.7273, 0.001);
  const auto& high = record.point[Pump::MAXIMUM];
  // Step 5 is 15 + 5 x 5 = 40 percent, where flow_ gives (40 - 10) x 0.135 = 4.05. Step 4 at 35
  // percent gives only 3.375, and step 6 at 45 percent gives 4.725, which is too high.
  EXPECT_EQ(high.found_duty_cycle, 40u);
  EXPECT_EQ(high.found_step, 5u);
  EXPECT_EQ(high.steps_started, 7u);  // one more step after the first OK one
  EXPECT_EQ(high.step[6].status, Pump::HIGH_TOTAL_RATE);
  EXPECT_NEAR(high.found_flow, 4.05, 0.001);
  const auto& low = record.point[Pump::MINIMUM];
  // The second point starts over from the minimum duty cycle, where 0.675 already counts as a
  // match for 0.7273. With the one extra step that makes two.
  EXPECT_EQ(low.found_duty_cycle, 15u);
  EXPECT_EQ(low.steps_started, 2u);
  const auto& row = high.step[5].row[2];
  EXPECT_EQ(row.ball_position, 32.0f);
  EXPECT_EQ(row.flow_stability, 92.0f);
  EXPECT_EQ(high.step[5].ball_max, 33.0f);
  EXPECT_EQ(high.step[5].flow_stability, 91.0f);  // (90 + 91 + 92 + 93) / 4 in whole percent
  // One second of recording at a 60 ms tick brings about 16 packets; the limit leaves room for the
  // edges of the stage.
  EXPECT_GT(high.step[5].status_count, 10u);
  EXPECT_EQ(record.modules_reporting, 4u);
  tick_health_check(test_, clock_, *info_);
  EXPECT_TRUE(outputs_.events.empty());
  EXPECT_TRUE(outputs_.timestamps.empty());
  // Each end sends the finished commands: planter control at 0, the
  // uncontrolled pump back on at the manual duty cycle, then off.
  const std::vector<std::string> finish = {"start 0.000000", "pwm 1 25", "pwm 0 25", "stop 26"};
  // The iterators below step back eight calls from the end, which is undefined on a shorter list,
  // so the test has to stop here if there are fewer.
  ASSERT_GE(outputs_.calls.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(outputs_.calls.end() - 4, outputs_.calls.end()), finish);
  EXPECT_EQ(std::vector<std::string>(outputs_.calls.end() - 8, outputs_.calls.end() - 4), finish);
}

TEST_F(KDosePumpCalibrationRunTest, OtherPumpStylesOnlyReleaseTheOverride) {
  product().set_pump_style(KDoseProductConfig::PUMP_STYLE_ELECTRIC_DIAPHRAGM);
  start();
  // The finishing commands are expected straight from the stop, with no tick between. The call
  // "pwm 1 25" is missing for this pump style, as there is no uncontrolled pump to switch back on.
  test_.stop_calibration();
  const std::vector<std::string> finish = {"start 0.000000", "pwm 0 25", "stop 26"};
  EXPECT_EQ(std::vector<std::string>(outputs_.calls.end() - 3, outputs_.calls.end()), finish);
}

TEST_F(KDosePumpCalibrationRunTest, StopsNameTheirReason) {
  struct Case {
    const char* name;
    uint8_t switches;
    bool stop_command;
    uint32_t state;
  };
  // A switch stop says "user stopped" too.
  const Case cases[] = {
      {"stop command", 0, true, Pump::STOPPED_USER},
      {"switches", 0x40, false, Pump::STOPPED_SWITCHES},
      {"master plant switch", 0x80, false, Pump::STOPPED_SWITCHES},
  };
  // From 20 to 35 percent by 5 gives 20, 25, 30 and 35. With 4 s each and two points the planned
  // duration is 2 x 4 x 4 = 32 s, the figure expected in the event text.
  product().set_pump_pwm_minimum(20.0f);
  product().set_pump_pwm_maximum(35.0f);  // four steps of 4 s, twice
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHealthCheckOutputs outputs;
    Pump test(clock_, outputs);
    tick_health_check(test, clock_, *info_, 0);
    test.start_calibration(1, 0, health_check_config(config_), kPumpPoints, view());
    tick_health_check(test, clock_, *info_, 0);
    if (c.stop_command) test.stop_calibration();
    tick_health_check(test, clock_, *info_, c.switches);
    // Only the state tells a switch stop from a stop command: the event code and the opening words
    // are the same for both.
    EXPECT_EQ(test.state(), c.state);
    ASSERT_EQ(outputs.events.size(), 1u);
    EXPECT_EQ(outputs.events[0].code, 1373);
    EXPECT_EQ(outputs.events[0].text.rfind("- user stopped - remain 3", 0), 0u) << outputs.events[0].text;
    EXPECT_NE(outputs.events[0].text.find(" sec - duration 32.0 sec - ratess 3.0 10.0 GPA"), std::string::npos)
        << outputs.events[0].text;
  }
}

TEST_F(KDosePumpCalibrationRunTest, HighPumpPressureAbortsButNotInTheFirstOffPeriod) {
  start();
  for (int i = 0; i < 10; ++i) step(0, 120.0f);  // the first 0.6 s: the pump is off
  EXPECT_EQ(test_.state(), Pump::ACTIVE);
  // The off time is 1 s, so these further 1.2 s of ticks take the run past it and into the part
  // where the pressure counts.
  for (int i = 0; i < 20 && test_.state() == Pump::ACTIVE; ++i) step(0, 120.0f);
  EXPECT_EQ(test_.record().point[Pump::MAXIMUM].step[0].status, Pump::HIGH_PUMP_PRESSURE);
  EXPECT_EQ(test_.record().pump_pressure_max, 120.0f);
  // The step status can be set by a packet, after the tick of that step, so one more tick runs
  // before the final state and the event are read.
  tick_health_check(test_, clock_, *info_);
  EXPECT_EQ(test_.state(), Pump::ABORTED_HIGH_PRESSURE);
  ASSERT_EQ(outputs_.events.size(), 1u);
  EXPECT_EQ(outputs_.events[0].code, 1372);
}

TEST_F(KDosePumpCalibrationRunTest, WithoutModuleDataTheFirstRecordingAborts) {
  start();
  // No row has reported in status_ and no diagnostics packet is processed. The 100 ticks are 6 s:
  // enough for the first step of 4 s, too few for a second one to finish.
  for (int i = 0; i < 100 && test_.state() == Pump::ACTIVE; ++i) {
    tick_health_check(test_, clock_, *info_);
    test_.process_kdose_status_data(view());
  }
  EXPECT_EQ(test_.state(), Pump::ABORTED_NO_KDOSE_DATA);
  EXPECT_EQ(test_.record().point[Pump::MAXIMUM].steps_started, 1u);
  EXPECT_EQ(test_.record().point[Pump::MAXIMUM].step[0].status, Pump::NO_KDOSE_DATA);
}

TEST_F(KDosePumpCalibrationRunTest, OverridesAreResentAndTheGuiHearsAtLeastTwiceASecond) {
  start();
  std::vector<int64_t> gui_times;
  // Taken after start(), so the commands sent by the start itself are not counted.
  const std::size_t starts_before = outputs_.starts.size();
  for (int i = 0; i < 50; ++i) {
    const std::size_t before = outputs_.gui_types.size();
    step();
    if (outputs_.gui_types.size() > before) gui_times.push_back(clock_.monotonic_us());
  }
  // 3 s: the override every 240 ms besides the stage changes.
  EXPECT_GE(outputs_.starts.size() - starts_before, 12u);
  // 3 s divided by 0.24 s is 12.5, hence at least 12 sends. The four above that leave room for the
  // stage changes.
  EXPECT_LE(outputs_.starts.size() - starts_before, 16u);
  // Half a second plus one tick of 60 ms, since a record can go out only on a tick.
  for (std::size_t i = 1; i < gui_times.size(); ++i) EXPECT_LE(gui_times[i] - gui_times[i - 1], 560'000) << i;
  EXPECT_EQ(outputs_.starts.back().id, 26);
  // After 3 s the run is still in the first step of the maximum point, so the rate and speed are
  // that point's. The rate is filled in for row 53 as well, beyond the planter's rows.
  EXPECT_EQ(outputs_.starts.back().rates[53], 10.0f);
  EXPECT_EQ(outputs_.starts.back().speed, 5.0f);
}

// A width of 0 stands for "not given" and is replaced by the row spacing, 30 in or 2.5 ft. In the
// third case the widest row is therefore one without a width: 2.5 ft beats 1.0 and 2.0.
TEST_F(KDosePumpCalibrationRunTest, TheRowFlowRangeTakesTheModuleWidths) {
  struct Case {
    std::vector<float> widths;
    float narrowest, widest;
  };
  const Case cases[] = {
      {{2.5f, 0.0f, 3.0f, 2.8f}, 2.5f, 3.0f},
      {{0.0f, 0.0f, 0.0f, 0.0f}, 2.5f, 2.5f},  // row spacing 30 in
      {{1.0f, 2.0f, 0.0f, 0.0f}, 1.0f, 2.5f},
  };
  for (const Case& c : cases) {
    for (int row = 0; row < kPumpRows; ++row) status_.module_of_row(row).width = c.widths[static_cast<std::size_t>(row)];
    const auto [low, high] = Pump::row_gpm_range(0, 10.0f, 5.0f, config_, view());
    // Gallons per minute for one foot of width: gallons per acre over 43560 square feet, times
    // feet per second for each mph, times 5 mph, times 60 s. That is about 0.101, so a row of 2.5
    // ft needs about 0.253.
    const double per_foot = 10.0 / 43560.0 * 1.4666667 * 5.0 * 60.0;
    EXPECT_NEAR(low, c.narrowest * per_foot, 1e-5);
    EXPECT_NEAR(high, c.widest * per_foot, 1e-5);
  }
}

}  // namespace
