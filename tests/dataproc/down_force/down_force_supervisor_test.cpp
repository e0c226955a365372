/*
 * Ticks the down-force supervisor with made-up inputs and simulated time, and checks when it
 * enables, holds, falls back or disables control and what it posts. The supervisor learns the
 * module states and the time from the tick inputs, so a test changes tick_, lets run_for advance
 * the clock, and then reads the block and the recorded outputs. A tick has to come before enable,
 * which is refused when the module is unavailable. Time limits are tested from both sides, just
 * before and just after they run out.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "dataproc/down_force/down_force_fixture.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_tk_packets.h"

namespace {

using ControlMode = veltrin::config::PlanterConfig_DownForce;

class DownForceSupervisorTest : public DownForceTest {
 protected:
  // The starting inputs let control be enabled and stay active; each test then changes the one
  // input it is about.
  DownForceSupervisorTest() {
    tick_.run_state = 2;
    tick_.nimbrel_module_state = 1;
    tick_.active_sensors = 4;
  }

  // Ticks every 50 ms for duration_us.
  void run_for(int64_t duration_us) {
    // The time is advanced before each tick, so the last tick falls at the end of the duration. A
    // duration that is not a multiple of 50 ms is rounded up to the next tick.
    for (int64_t t = 0; t < duration_us; t += 50'000) {
      tick_.now_us += 50'000;
      control_.tick(config_, tick_);
    }
  }

  void enable() {
    // This tick brings the module state into the supervisor. Enabling is decided on that state.
    control_.tick(config_, tick_);
    ASSERT_EQ(control_.enable(true, config_, 0), 1);
  }

  DownForceTickInputs tick_;
};

TEST_F(DownForceSupervisorTest, EnablingWithoutTheModuleIsRefusedWithItsText) {
  tick_.nimbrel_module_state = 3;
  control_.tick(config_, tick_);
  EXPECT_EQ(control_.enable(true, config_, 0), 0);
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(outputs_.popups[0],
            "The Nimbrel Module is not currently available.  Refer to the Nimbrel Diagnostics screen for more "
            "details.");
  EXPECT_EQ(control_.block().enabled, 0);
  // A refused enable must not reach the stored configuration either.
  EXPECT_TRUE(outputs_.enabled_commits.empty());
}

TEST_F(DownForceSupervisorTest, EnablingCommitsAndSendsTheControlPackets) {
  enable();
  EXPECT_EQ(outputs_.enabled_commits, std::vector<bool>{true});
  EXPECT_TRUE(control_.enabled_and_active());
  const auto sent = outputs_.sent<ThreadComm::comm_in_kv_control_data_cmd>();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->value[0], 1);
  EXPECT_EQ(sent.back()->value[1], 1);
  EXPECT_EQ(sent.back()->value[4], 255);
}

TEST_F(DownForceSupervisorTest, TwoHoldRequestsAddTheHoldTimeTwice) {
  enable();
  config_.mutable_down_force()->set_control_hold_time(5);
  control_.hold_request(config_, 0);
  control_.hold_request(config_, 0);
  // The second request adds to the time still left instead of restarting it: 5 + 5 = 10 seconds.
  EXPECT_FLOAT_EQ(control_.block().hold_time_remaining, 10.0f);
  EXPECT_EQ(control_.block().operator_hold, 1);
  EXPECT_EQ(control_.block().active, 0);
  run_for(4'000'000);
  EXPECT_EQ(control_.block().active, 0);
  // With the 4 seconds before, this makes 10.1 seconds, just past the 10 requested.
  run_for(6'100'000);
  EXPECT_EQ(control_.block().active, 1);
}

TEST_F(DownForceSupervisorTest, BoundaryHoldKeepsControlInactiveUntilItEnds) {
  enable();
  control_.set_boundary_hold(1);
  // One tick is enough for a boundary hold to take effect, and one more after its end makes
  // control active again.
  run_for(50'000);
  EXPECT_EQ(control_.block().active, 0);
  control_.set_boundary_hold(0);
  run_for(50'000);
  EXPECT_EQ(control_.block().active, 1);
}

TEST_F(DownForceSupervisorTest, TooFewActiveSensorsForFifteenSecondsFallBackToManual) {
  struct Case {
    const char* name;
    uint8_t sensors;
    bool falls_back;
  };
  // The two cases lie on either side of the limit: three active sensors are enough, two are not.
  for (const Case c : {Case{"two sensors", 2, true}, Case{"three sensors", 3, false}}) {
    SCOPED_TRACE(c.name);
    RecordingDownForceOutputs outputs;
    DownForceSupervisor control(outputs);
    DownForceTickInputs in = tick_;
    in.active_sensors = c.sensors;
    control.tick(config_, in);
    ASSERT_EQ(control.enable(true, config_, 0), 1);
    // 300 ticks take 15 seconds, but the timer starts at the first of them, so 14.95 seconds have
    // passed at the end. The tick after the loop completes the 15.
    for (int i = 0; i < 300; ++i) {  // the timer starts at the first watched tick
      in.now_us += 50'000;
      control.tick(config_, in);
    }
    EXPECT_TRUE(outputs.mode_commits.empty());
    in.now_us += 50'000;
    control.tick(config_, in);
    EXPECT_EQ(outputs.mode_commits.size(), c.falls_back ? 1u : 0u);
    if (c.falls_back) {
      EXPECT_EQ(outputs.mode_commits[0], ControlMode::CONTROL_MODE_MANUAL);
    }
    // The fallback also disables control, besides committing the manual mode.
    EXPECT_EQ(control.block().enabled, c.falls_back ? 0 : 1);
  }
}

TEST_F(DownForceSupervisorTest, TheControlModulesSupplyPressureReachesTheBlockUnderKalvornOnly) {
  const struct {
    bool kalvorn;
    float supply;
  } cases[] = {{true, 1450.0f}, {false, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kalvorn);
    RecordingDownForceOutputs outputs;
    DownForceSupervisor control(outputs);
    config_.mutable_down_force()->set_down_force_system(c.kalvorn ? ControlMode::DOWN_FORCE_SYSTEM_KALVORN
                                                                  : ControlMode::DOWN_FORCE_SYSTEM_VT_AIRBAGS);
    // Before any report there is no value at all, which is different from a reported pressure of
    // zero.
    EXPECT_EQ(reported_supply_pressure(control.block()), std::nullopt);
    control.on_control_module_status(200.0f, 1450.0f, 3.0f, 2, config_);
    EXPECT_FLOAT_EQ(control.block().supply_pressure, c.supply);
    EXPECT_EQ(reported_supply_pressure(control.block()), c.kalvorn ? std::optional<float>(1450.0f) : std::nullopt);
    // The status posts the block at once, without a tick in between. Under the other system
    // nothing changes and nothing is posted.
    ASSERT_EQ(outputs.controls.size(), c.kalvorn ? 1u : 0u);
    if (c.kalvorn) {
      EXPECT_FLOAT_EQ(outputs.controls.back().supply_pressure, 1450.0f);
    }
  }
}

// Under Kalvorn no module event intervenes (a lost Nimbrel module raises its
// blocking event at once).
TEST_F(DownForceSupervisorTest, LosingTheModuleForMoreThanTenSecondsDisablesControl) {
  config_.mutable_down_force()->set_down_force_system(ControlMode::DOWN_FORCE_SYSTEM_KALVORN);
  tick_.incab_down_force_flags = 0x03;
  tick_.row_module_states[0] = 1;
  enable();
  // The row module was in state 1 when control was enabled and is lost from here on, which starts
  // the ten seconds.
  tick_.row_module_states[0] = 3;
  // Exactly ten seconds must not disable control; the 100 ms that follow take it past the limit.
  run_for(10'000'000);
  EXPECT_EQ(control_.block().enabled, 1);
  run_for(100'000);
  EXPECT_EQ(control_.block().enabled, 0);
  // Disabling is committed like enabling, so the stored setting follows the block.
  EXPECT_EQ(outputs_.enabled_commits, (std::vector<bool>{true, false}));
}

TEST_F(DownForceSupervisorTest, LiftSwitchReportingLiftedWhilePlantingRaisesItsEventAfterThirtySeconds) {
  enable();
  tick_.lifted = true;
  tick_.lift_counter = 1;
  tick_.planting_state = 1;
  // Counts the posts that raise event 589 and leaves out those that clear it, so a second raise
  // would show.
  const auto raised = [this] {
    int count = 0;
    for (const PostedDownForceEvent& event : outputs_.events) count += event.code == 589 && event.active ? 1 : 0;
    return count;
  };
  run_for(29'900'000);
  EXPECT_EQ(raised(), 0);
  EXPECT_FALSE(control_.lift_switch_event_active());
  // The timer starts at a tick rather than at time zero, so up to four ticks are allowed for the
  // event to appear. The loop stops at the first one.
  for (int tick = 0; tick < 4 && raised() == 0; ++tick) run_for(50'000);
  EXPECT_EQ(raised(), 1);
  EXPECT_TRUE(control_.lift_switch_event_active()) << "the lift switch's status turns to its warning";
}

// The module's error bits raise their events through the tracker, each
// allowed its popup (553 asks to drain the water); the module reset the
// supervisor posts itself raises none.
TEST_F(DownForceSupervisorTest, TrackedModuleEventsMayRaiseTheirPopupsTheModuleResetMayNot) {
  control_.tick(config_, tick_);
  // The flags are indexed by event code less 500, so code 553 is entry 53. It is set by hand in
  // place of a packet from the module.
  control_.block().event_flags[553 - 500] = 1;
  // The raised reset count makes the supervisor post 585 itself, in the same tick as 553 and ahead
  // of it.
  tick_.nimbrel_reset_count = 1;
  run_for(50'000);
  control_.block().event_flags[553 - 500] = 0;
  // Clearing the flag posts the event a second time with active false. The popup permission stays
  // true there as well.
  run_for(50'000);
  std::vector<std::tuple<int32_t, bool, bool>> posted;
  for (const PostedDownForceEvent& event : outputs_.events) posted.emplace_back(event.code, event.active, event.popup);
  EXPECT_EQ(posted,
            (std::vector<std::tuple<int32_t, bool, bool>>{{585, true, false}, {553, true, true}, {553, false, true}}));
}

TEST_F(DownForceSupervisorTest, LowThresholdsAreSentWhenChanged) {
  config_ = down_force_config(2);
  for (int r = 0; r < 2; ++r) {
    config_.mutable_sensors()->mutable_load()->mutable_row(r)->set_gain(0.2f);
    config_.mutable_sensors()->mutable_load()->mutable_row(r)->set_zero_offset(1000);
  }
  // The connectors of both configured rows are marked present before the first send.
  std::array<bool, kDownForceBlockRows> present{};
  present[0] = present[1] = true;
  control_.set_connector_present(present);
  control_.send_low_thresholds(config_, false);
  auto sent = outputs_.sent<ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->planter_row, 0);
  // At a gain of 0.2 the threshold lies 100 above the zero offset: 1000 gives 1100 here, and 2000
  // gives 2100 below.
  EXPECT_EQ(sent[0]->threshold, 1100);
  control_.send_low_thresholds(config_, false);
  // The thresholds are the same as those last sent, so the second call adds none.
  EXPECT_EQ(outputs_.sent<ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd>().size(), 2u);
  config_.mutable_sensors()->mutable_load()->mutable_row(1)->set_zero_offset(2000);
  control_.send_low_thresholds(config_, false);
  sent = outputs_.sent<ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd>();
  // Row 1 has a new threshold and row 0 does not, so one command is added.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2]->threshold, 2100);
  // With true the comparison is passed over and both rows are sent again, 3 + 2 = 5.
  control_.send_low_thresholds(config_, true);
  EXPECT_EQ(outputs_.sent<ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd>().size(), 5u);
}

TEST_F(DownForceSupervisorTest, TheTickPostsAChangedBlockAtMostEveryHalfSecond) {
  control_.tick(config_, tick_);
  const std::size_t before = outputs_.controls.size();
  // The first tick's post starts the half second, so a change within 450 ms has to wait.
  run_for(450'000);
  EXPECT_EQ(outputs_.controls.size(), before);
  run_for(50'000);
  EXPECT_EQ(outputs_.controls.size(), before + 1);
  // The half second is over again, but the block is unchanged, so nothing is posted.
  run_for(500'000);  // nothing changed
  EXPECT_EQ(outputs_.controls.size(), before + 1);
}

}  // namespace
