// The watchdog pass: stale speed packets, the indicator, the clearing of
// the GPS figures, its pace and what it posts.
#include <gtest/gtest.h>

#include "dataproc/gps_monitor/gps_monitor_fixture.h"

namespace {

class GpsTickTest : public GpsMonitorTest {
 protected:
  // A good fix and a speed packet, then a first pass.
  void start_moving(uint8_t gps_state) {
    // The order matters: the record supplies a position that can later be lost, the speed packet
    // starts the age that the watchdog measures, and the tick settles the indicator. What the test
    // then sees in the cleared list comes from its own steps.
    gps_monitor_on_gps_data(monitor_, gps_record(1'700'000'000), inputs_);
    gps_monitor_on_speed_data(monitor_, speed_packet(gps_state, 5.0f));
    tick();
    outputs_.statuses.clear();
    position_lost_ = 0;
  }
};

TEST_F(GpsTickTest, SpeedPacketsStoppingForMoreThanFiveSecondsLoseTheReadingsOnce) {
  start_moving(3);
  // The age is now exactly 5'000'000 us, which still counts as fresh. The next 100 ms bring it to
  // 5.1 s and over the limit.
  clock_.advance_us(5'000'000);
  tick();
  EXPECT_TRUE(outputs_.statuses.empty()) << "exactly 5 s is not more than 5 s";
  EXPECT_EQ(monitor_.block.state, kGpsStateGood);

  clock_.advance_us(100'000);
  tick();
  ASSERT_EQ(outputs_.statuses.size(), 1u);
  const gps_status& posted = outputs_.statuses.back();
  EXPECT_EQ(posted.state, kGpsStateLostReadings);
  EXPECT_EQ(posted.indicator, kGpsIndicatorFault);
  EXPECT_EQ(posted.gps_time_s, 0);
  EXPECT_EQ(posted.latitude, 0.0);
  EXPECT_EQ(posted.longitude, 0.0);
  EXPECT_EQ(posted.current_speed, 0.0f);
  EXPECT_EQ(posted.ground_speed, 0.0f);
  EXPECT_EQ(posted.gps_speed, 0.0f);
  // The caller is told of the loss in the same pass that zeroes the position, both in the block
  // and in the copy kept outside the monitor.
  EXPECT_EQ(position_lost_, 1);
  EXPECT_EQ(gps_monitor_last_position().first, 0.0);

  clock_.advance_us(100'000);
  // The packets are still stale, but the figures are already cleared and the indicator stays at
  // fault, so this pass has nothing to post.
  tick();
  EXPECT_EQ(outputs_.statuses.size(), 1u) << "the figures are cleared once";
}

TEST_F(GpsTickTest, StaleSpeedPacketsKeepTheWaitingAndLostCommunicationStates) {
  // These three states survive the timeout, where state 3 turns into lost readings. Their
  // indicators still differ: 8 is a fault, 0 and 1 are acceptable.
  for (const uint8_t state : {0, 1, 8}) {
    SCOPED_TRACE(int{state});
    RecordingGpsOutputs outputs;
    GpsMonitor monitor(clock_, outputs);
    gps_monitor_on_speed_data(monitor, speed_packet(state, 5.0f));
    clock_.advance_us(5'100'000);
    gps_monitor_tick(monitor, position_lost_, no_position_, inputs_, config_);
    EXPECT_EQ(monitor.block.state, state);
    EXPECT_EQ(monitor.block.indicator, state == 8 ? kGpsIndicatorFault : kGpsIndicatorAcceptable);
  }
}

TEST_F(GpsTickTest, StaleSpeedPacketsEndASimulatedSpeedAndItsSource) {
  // The flags 0x44 combine radar as source (0x40) with a simulated speed (0x04). Both must fall
  // back, or the block would go on showing a source that no longer sends.
  gps_monitor_on_speed_data(monitor_, speed_packet(4, 5.0f, 0x44));
  outputs_.statuses.clear();
  clock_.advance_us(5'100'000);
  tick();
  ASSERT_EQ(outputs_.statuses.size(), 1u);
  EXPECT_EQ(outputs_.statuses.back().simulated_speed, 0);
  EXPECT_EQ(outputs_.statuses.back().speed_source, kSpeedSourceGps);
  EXPECT_EQ(outputs_.statuses.back().state, kGpsStateLostReadings);
}

TEST_F(GpsTickTest, FreshPacketsMapTheIndicatorFromTheState) {
  struct Case {
    uint8_t state;
    int8_t indicator;
  };
  // The speed packet's own indicator is 4 for every state but 3.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.state});
    gps_monitor_on_speed_data(monitor_, speed_packet(c.state, 5.0f));
    // Long enough for the next pass to be due after 50 ms, and far too short for the packet to
    // become stale.
    clock_.advance_us(100'000);
    tick();
    EXPECT_EQ(monitor_.block.indicator, c.indicator);
  }
}

TEST_F(GpsTickTest, TheTickPostsOnlyWhenTheIndicatorChangesOrFiguresAreCleared) {
  start_moving(3);
  // Twenty ticks cover 2 s, which stays below the 5 s limit, so neither a timeout nor a change of
  // indicator gives a reason to post.
  for (int i = 0; i < 20; ++i) {
    clock_.advance_us(100'000);
    tick();
  }
  EXPECT_TRUE(outputs_.statuses.empty());
  // The handler posts the block itself, so the list is emptied again before the tick is judged.
  gps_monitor_on_gps_state(monitor_, 2);
  outputs_.statuses.clear();
  clock_.advance_us(100'000);
  tick();
  EXPECT_TRUE(outputs_.statuses.empty()) << "state 2 keeps the acceptable indicator";
}

TEST_F(GpsTickTest, APassRunsAtMostEvery50MsUnlessAResetIsUnderWay) {
  start_moving(3);
  clock_.advance_us(5'100'000);
  monitor_.block.state = kGpsStateGood;
  // Puts the last pass one microsecond short of 50 ms ago. The speed packet is already 5.1 s old,
  // so a pass that did run would change the state, and the unchanged state proves the skip.
  monitor_.last_pass_us = clock_.monotonic_us() - 49'999;
  tick();
  EXPECT_EQ(monitor_.block.state, kGpsStateGood) << "skipped";
  // The clock does not move between the two ticks, so the reset alone lets the second one through.
  // That pass also stores the current time as the start of the reset.
  inputs_.reset_in_progress = true;
  tick();
  EXPECT_EQ(monitor_.block.state, kGpsStateLostReadings);
  EXPECT_EQ(monitor_.reset_start_us, clock_.monotonic_us());
}

// State 6 gives a fault in both halves, so the position is what decides: without one the pass
// raises no_position_, and after a valid GPS record it leaves the flag at 0.
TEST_F(GpsTickTest, WithoutAnyPositionAFaultIndicatorAsksForTheSeedSumsToBeCleared) {
  gps_monitor_on_speed_data(monitor_, speed_packet(6, 5.0f));
  clock_.advance_us(100'000);
  tick();
  EXPECT_EQ(no_position_, 1);

  no_position_ = 0;
  gps_monitor_on_gps_data(monitor_, gps_record(1'700'000'000), inputs_);
  gps_monitor_on_speed_data(monitor_, speed_packet(6, 5.0f));
  clock_.advance_us(100'000);
  tick();
  EXPECT_EQ(no_position_, 0) << "a position arrived";
}

}  // namespace
