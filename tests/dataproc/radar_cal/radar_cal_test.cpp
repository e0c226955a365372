// The radar calibration: starting at more than 4 mph, four samples of at
// least 75 ft from the radar's own pulses, the result without the worst
// sample, the failures (too slow, time-outs, high variation), the status
// packets and the debug lines.
#include "dataproc/radar_cal/radar_cal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "options/options.h"
#include "packets/gui_packets.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Well above zero, because a location time of 0 counts as no time.
constexpr int64_t kRadarCalStartUs = 50'000'000;
// Forty passes make exactly the 4 s that the time-outs allow.
constexpr int64_t kRadarCalStepUs = 100'000;

// Keeps a copy of each status in the order sent. A reference into packets holds only until the
// next status, since the vector may then move its elements.
class RadarCalRecorder final : public RadarCalOutputs {
 public:
  void post_status(const GuiRadarCalibrationPacket& packet) override { packets.push_back(packet); }
  std::vector<GuiRadarCalibrationPacket> packets;
};

class RadarCalTest : public CleanOptionsTest {
 protected:
  // One loop pass 100 ms after the previous one: a location update, a
  // radar report and the update.
  void pass(float distance_ft, float speed_mph, int32_t pulses) {
    // The three calls share one time, and the update comes last so that a sample closing in this
    // pass includes this pass's pulses as well as its distance.
    now_us_ += kRadarCalStepUs;
    cal_.on_location(distance_ft, speed_mph, now_us_);
    cal_.on_radar_pulses(now_us_, pulses);
    cal_.update(now_us_);
  }
  // Starts and moves into the run with a short first step.
  void start_running() {
    // The 1 ft step only moves the state to running and is not measured, so the first sample
    // begins at zero feet and zero pulses.
    cal_.start();
    pass(1.0f, 5.0f, 0);
    ASSERT_EQ(cal_.state(), RADAR_CAL_RUNNING);
  }
  // Four 75 ft samples of the given pulses per foot, at 6 mph.
  void four_samples(const float (&pulses_per_ft)[4]) {
    // Rounding keeps a float product just below a whole number from losing a pulse: 10.2 per foot
    // must give 765 pulses, not 764.
    for (const float sample : pulses_per_ft) pass(75.0f, 6.0f, static_cast<int32_t>(std::lround(sample * 75.0f)));
  }

  RadarCalRecorder recorder_;
  // start() takes its time from this clock, while the other calls are given now_us_. pass() does
  // not move the clock. Both it and the recorder stand before cal_, which is built from them.
  ManualClock clock_{kRadarCalStartUs};
  int64_t now_us_ = kRadarCalStartUs;
  RadarCal cal_{recorder_, clock_};
};

TEST_F(RadarCalTest, ANewObjectIsIdleAndStartSendsAZeroedStartingStatus) {
  EXPECT_EQ(cal_.state(), RADAR_CAL_IDLE);
  cal_.update(now_us_);
  EXPECT_TRUE(recorder_.packets.empty());
  // Command 1 starts and 0 cancels; another number such as 7 must leave the state alone and send
  // nothing, as the single packet below confirms.
  cal_.command(7);
  EXPECT_EQ(cal_.state(), RADAR_CAL_IDLE);
  cal_.command(1);
  ASSERT_EQ(recorder_.packets.size(), 1u);
  const GuiRadarCalibrationPacket& sent = recorder_.packets[0];
  EXPECT_EQ(sent.type, GUI_DATA_IN_RADAR_CALIBRATION);
  EXPECT_EQ(sent.state, RADAR_CAL_STARTING);
  EXPECT_EQ(sent.total_distance_ft, 0.0f);
  EXPECT_EQ(sent.pulses_per_ft, 0.0f);
  EXPECT_EQ(sent.speed_mph, 0.0f);
}

TEST_F(RadarCalTest, ARunStartsOnlyAboveFourMphWithMovement) {
  struct Case {
    float distance_ft;
    float speed_mph;
    int64_t time_us;
    RadarCalState state;
  };
  // The speed limit is strict: 4.0 does not start a run and 4.01 does. The last two rows are fast
  // enough and fail only on distance or time.
  const Case cases[] = {
      {1.0f, 4.0f, kRadarCalStartUs, RADAR_CAL_STARTING},  // exactly 4 mph
      {1.0f, 4.01f, kRadarCalStartUs, RADAR_CAL_RUNNING},
      {0.0f, 6.0f, kRadarCalStartUs, RADAR_CAL_STARTING},  // standing
      {1.0f, 6.0f, 0, RADAR_CAL_STARTING},                 // no time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed_mph);
    // The same object serves each case, so start() must also bring a run that is already going
    // back to the starting state.
    cal_.start();
    cal_.on_location(c.distance_ft, c.speed_mph, c.time_us);
    EXPECT_EQ(cal_.state(), c.state);
    EXPECT_EQ(cal_.total_distance_ft(), 0.0f);  // the starting update is not measured
  }
}

TEST_F(RadarCalTest, SamplesOf10_10_10_11GiveOneOutlierAndTen) {
  // Set before the start, or the first expected line would be missing.
  ScopedOption log(opt::d_radar_cal, 1);
  start_running();
  four_samples({10.0f, 10.0f, 10.0f, 11.0f});
  EXPECT_EQ(cal_.state(), RADAR_CAL_DONE);
  EXPECT_FLOAT_EQ(cal_.pulses_per_ft(), 10.0f);
  EXPECT_EQ(recorder_.packets.back().state, RADAR_CAL_DONE);
  EXPECT_FLOAT_EQ(recorder_.packets.back().pulses_per_ft, 10.0f);
  // Four times 75 ft; the 1 ft of the starting pass is not in it.
  EXPECT_FLOAT_EQ(recorder_.packets.back().total_distance_ft, 300.0f);
  // The mean of the four is 10.25, and 11 lies farthest from it, so the other three give 10.00.
  // The last line counts slow updates against fast ones: 4 fast, because the starting pass is not
  // counted.
  const std::vector<std::string> expected = {
      "Radar Cal:  Starting",
      "Radar Cal:  Running",
      "Radar Cal:  0, pulse avg = 10.00, distance = 75.00",
      "Radar Cal:  1, pulse avg = 10.00, distance = 75.00",
      "Radar Cal:  2, pulse avg = 10.00, distance = 75.00",
      "Radar Cal:  3, pulse avg = 11.00, distance = 75.00",
      "Radar Cal:  Avg 0 = 10.00, 0 outliers",
      "Radar Cal:  Avg 1 = 10.00, 0 outliers",
      "Radar Cal:  Avg 2 = 10.00, 0 outliers",
      "Radar Cal:  Avg 3 = 11.00, 1 outliers",
      "Radar Cal:  10.00 pulses/ft",
      "Radar Cal:  0 of 4 < 0.05 MPH",
  };
  EXPECT_EQ(take_log_line_texts(), expected);
}

TEST_F(RadarCalTest, TheResultLeavesOutTheSampleFarthestFromTheMean) {
  struct Case {
    float samples[4];
    RadarCalState state;
    float result;
  };
  // The last case has mean 10.15; 10.4 is farthest, the rest give 30.2 / 3 = 10.066667, and 10.4
  // is about 3 % from that. In the two failing cases the extremes lie equally far from the mean of
  // 10, so leaving out one still leaves the other.
  const Case cases[] = {
      {{10.0f, 10.0f, 10.0f, 11.0f}, RADAR_CAL_DONE, 10.0f},
      {{12.0f, 10.0f, 10.0f, 10.0f}, RADAR_CAL_DONE, 10.0f},       // the worst first
      {{10.0f, 10.0f, 10.0f, 10.0f}, RADAR_CAL_DONE, 10.0f},       // all equal
      {{10.0f, 10.0f, 12.0f, 8.0f}, RADAR_CAL_HIGH_VARIATION, 0},  // two outliers
      {{9.0f, 10.0f, 10.0f, 11.0f}, RADAR_CAL_HIGH_VARIATION, 0},
      {{10.0f, 10.2f, 10.0f, 10.4f}, RADAR_CAL_DONE, 10.066667f},  // within 5 %
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    start_running();
    four_samples(c.samples);
    EXPECT_EQ(cal_.state(), c.state);
    // A failed run must report 0 rather than the mean it rejected.
    EXPECT_NEAR(cal_.pulses_per_ft(), c.result, 1e-4);
    EXPECT_EQ(recorder_.packets.back().state, c.state);
  }
}

TEST_F(RadarCalTest, AFourMphUpdateCountsAsFastAndFivePercentSlowIsTheLimit) {
  struct Case {
    int slow;
    int fast;
    RadarCalState state;
  };
  // 5 slow updates to 100 fast ones is exactly 0.05 and still passes; 6 to 100 is 0.06 and fails.
  const Case cases[] = {
      {1, 100, RADAR_CAL_DONE},
      {5, 100, RADAR_CAL_DONE},
      {6, 100, RADAR_CAL_TOO_SLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slow);
    start_running();
    // The slow passes carry no distance and no pulses, so they change the speed counts but not the
    // samples. Six of them last 0.6 s, far below the time-outs.
    for (int i = 0; i < c.slow; ++i) pass(0.0f, 3.9f, 0);
    // 100 updates of 3 ft at exactly 4 mph make the four samples.
    for (int i = 0; i < c.fast; ++i) pass(3.0f, 4.0f, 30);
    EXPECT_EQ(cal_.state(), c.state);
    EXPECT_EQ(cal_.pulses_per_ft(), c.state == RADAR_CAL_DONE ? 10.0f : 0.0f);
  }
}

// Four samples below 4 mph: no fast update at all.
TEST_F(RadarCalTest, RunsBelowFourMphEndTooSlowWithTheirLine) {
  ScopedOption log(opt::d_radar_cal, 1);
  start_running();
  // Drops the starting and running lines, leaving those of the measured part.
  take_log_lines();
  // 750 pulses over 75 ft is a steady 10 per foot, so only the speed can fail this run.
  for (int i = 0; i < 4; ++i) pass(75.0f, 3.0f, 750);
  EXPECT_EQ(cal_.state(), RADAR_CAL_TOO_SLOW);
  const std::vector<std::string> lines = take_log_line_texts();
  // Must stop the test here: with fewer than two lines the unsigned size() - 2 would wrap around.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Radar Cal:  cancelled");
  EXPECT_EQ(lines.back(), "Radar Cal:  too slow - 4 of 0 < 0.05 MPH");
}

TEST_F(RadarCalTest, ASampleNeeds75FeetAndALongUpdateCountsWhole) {
  start_running();
  // One foot short, so the 740 pulses stay in the open sample; the next pass makes it 750 / 75 =
  // 10.
  pass(74.0f, 6.0f, 740);
  EXPECT_EQ(cal_.sample_count(), 0);
  pass(1.0f, 6.0f, 10);  // 75.0 ft
  ASSERT_EQ(cal_.sample_count(), 1);
  EXPECT_FLOAT_EQ(cal_.sample(0), 10.0f);
  pass(400.0f, 6.0f, 4000);  // one sample per pass, whatever the distance
  // 400 ft would hold five samples of 75 ft, but the pass closes one, with 4000 / 400 = 10.
  ASSERT_EQ(cal_.sample_count(), 2);
  EXPECT_FLOAT_EQ(cal_.sample(1), 10.0f);
}

// Pulses come only from the radar: location updates add none, and only a
// report with pulses keeps the radar alive.
TEST_F(RadarCalTest, OnlyRadarReportsCountPulsesAndKeepTheRadarAlive) {
  start_running();
  // Seven passes give 70 ft, still open; the eighth closes the sample with 800 pulses over 80 ft.
  for (int i = 0; i < 8; ++i) pass(10.0f, 6.0f, 100);  // 100 pulses per 10 ft
  ASSERT_EQ(cal_.sample_count(), 1);
  EXPECT_FLOAT_EQ(cal_.sample(0), 10.0f);

  const int64_t last_pulses_us = now_us_;
  // Moving, with radar reports of no pulses.
  while (now_us_ + kRadarCalStepUs <= last_pulses_us + 4'000'000) pass(1.0f, 6.0f, 0);
  // Exactly 4 s is still allowed and one microsecond more is not. The 1 ft passes kept the
  // location fresh, so only the radar can time out.
  cal_.update(last_pulses_us + 4'000'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_RUNNING);
  cal_.update(last_pulses_us + 4'000'001);
  EXPECT_EQ(cal_.state(), RADAR_CAL_RADAR_TIMEOUT);
}

TEST_F(RadarCalTest, ARunWithNoRadarAtAllTimesOutFromItsStart) {
  cal_.start();
  while (now_us_ + kRadarCalStepUs <= kRadarCalStartUs + 4'000'000) {
    // Not pass(), which would also send radar reports of zero pulses; here the radar never
    // reports.
    now_us_ += kRadarCalStepUs;
    cal_.on_location(1.0f, 6.0f, now_us_);
    cal_.update(now_us_);
  }
  EXPECT_EQ(cal_.state(), RADAR_CAL_RUNNING);
  EXPECT_EQ(cal_.sample_count(), 0);
  cal_.update(kRadarCalStartUs + 4'000'001);
  EXPECT_EQ(cal_.state(), RADAR_CAL_RADAR_TIMEOUT);
  EXPECT_EQ(recorder_.packets.back().state, RADAR_CAL_RADAR_TIMEOUT);
  // The vehicle did move during the run, but a time-out status carries zero distance.
  EXPECT_EQ(recorder_.packets.back().total_distance_ft, 0.0f);
}

TEST_F(RadarCalTest, NoMovementForMoreThanFourSecondsIsAGpsTimeout) {
  start_running();
  // The wait counts from this last movement, 100 ms after the start, not from the start itself.
  const int64_t moved_us = now_us_;
  for (int i = 0; i < 39; ++i) pass(0.0f, 0.0f, 5);  // standing, the radar still counting
  cal_.update(moved_us + 4'000'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_RUNNING);
  cal_.update(moved_us + 4'000'001);
  EXPECT_EQ(cal_.state(), RADAR_CAL_GPS_TIMEOUT);
}

// The time-outs of a new run count from its start, not from the previous
// run's last updates; a time before them is never a time-out.
TEST_F(RadarCalTest, ANewRunWaitsFromItsStart) {
  // These arrive while idle, at 1 s. If the new run counted from them, its first update at 101 s
  // would already be 100 s late.
  cal_.on_location(5.0f, 6.0f, 1'000'000);
  cal_.on_radar_pulses(1'000'000, 10);
  cal_.update(kRadarCalStartUs);
  clock_.set_monotonic_us(100'000'000);
  cal_.start();
  cal_.update(101'000'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_STARTING);
  // One second before the start gives a negative wait, which must not be taken for a very long
  // one.
  cal_.update(99'000'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_STARTING);
  cal_.update(104'000'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_STARTING);
  // Neither input has come since the start, and the GPS time-out is the one reported.
  cal_.update(104'100'000);
  EXPECT_EQ(cal_.state(), RADAR_CAL_GPS_TIMEOUT);
}

TEST_F(RadarCalTest, ACancelInAnyStateSendsStateFourWithZeros) {
  start_running();
  // Gives the run some distance and speed, so that the zeros in the cancel status mean something.
  pass(50.0f, 6.5f, 500);
  cal_.command(0);
  EXPECT_EQ(cal_.state(), RADAR_CAL_CANCELLED);
  const GuiRadarCalibrationPacket& cancelled = recorder_.packets.back();
  EXPECT_EQ(cancelled.state, RADAR_CAL_CANCELLED);
  EXPECT_EQ(cancelled.total_distance_ft, 0.0f);
  EXPECT_EQ(cancelled.pulses_per_ft, 0.0f);
  EXPECT_EQ(cancelled.speed_mph, 0.0f);

  start_running();
  four_samples({10.0f, 10.0f, 10.0f, 10.0f});
  ASSERT_EQ(cal_.state(), RADAR_CAL_DONE);
  // Cancelling after a finished run also clears its result from the status.
  cal_.command(0);
  EXPECT_EQ(recorder_.packets.back().state, RADAR_CAL_CANCELLED);
  EXPECT_EQ(recorder_.packets.back().pulses_per_ft, 0.0f);
}

TEST_F(RadarCalTest, AStatusGoesOutEveryRunningPassAndAtEachChange) {
  cal_.start();
  EXPECT_EQ(recorder_.packets.size(), 1u);
  pass(0.0f, 0.0f, 0);  // starting, unchanged
  EXPECT_EQ(recorder_.packets.size(), 1u);
  pass(1.0f, 5.0f, 10);  // now running
  pass(1.0f, 5.0f, 10);
  pass(1.0f, 5.0f, 10);
  // One for the start and one for each of three passes: the pass that changes to running sends a
  // single status, not one for the change and another for the pass.
  EXPECT_EQ(recorder_.packets.size(), 4u);
  EXPECT_EQ(recorder_.packets.back().state, RADAR_CAL_RUNNING);
  // Two feet from three 1 ft passes, as the first only starts the run.
  EXPECT_FLOAT_EQ(recorder_.packets.back().total_distance_ft, 2.0f);
  EXPECT_FLOAT_EQ(recorder_.packets.back().speed_mph, 5.0f);
  cal_.command(0);
  EXPECT_EQ(recorder_.packets.size(), 5u);
  pass(1.0f, 5.0f, 10);  // final states stay quiet
  EXPECT_EQ(recorder_.packets.size(), 5u);
}

TEST_F(RadarCalTest, LinesNeedTheRadarOrDetailedLogOption) {
  start_running();
  four_samples({10.0f, 10.0f, 10.0f, 10.0f});
  EXPECT_TRUE(take_log_lines().empty());
  // Set after the object was built, so the option must be read when a line is written.
  ScopedOption detailed(opt::d_detailed_log, 1);
  cal_.start();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Radar Cal:  Starting"});
}

TEST_F(RadarCalTest, TheGuiOutputsPostTheStatusPacket) {
  while (void* stale = ThreadComm::gui_in_pop()) release_packet(stale);
  // The inbox is shared by the whole process, hence the emptying above: a packet left there would
  // be popped in place of this one.
  RadarCal posting(gui_radar_cal_outputs(), clock_);
  posting.command(1);
  void* packet = ThreadComm::gui_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* status = static_cast<const GuiRadarCalibrationPacket*>(packet);
  EXPECT_EQ(status->type, GUI_DATA_IN_RADAR_CALIBRATION);
  EXPECT_EQ(status->state, RADAR_CAL_STARTING);
  // The popped packet belongs to the test, and status points into it, so it is released after the
  // last read.
  release_packet(packet);
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
}

}  // namespace
