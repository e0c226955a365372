// The Lintrel hydraulic motor purge ticked with the switch byte: the wait
// for the switches, the one-second purge with every motor on, and each way
// it ends, each stopping planter control once.
#include <gtest/gtest.h>

#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_hydraulic_motor_purge.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

using Purge = LintrelHydraulicMotorPurge;

// Fixture for the purge. Each tick moves the clock first and then hands over the switch byte with
// info_, so a step's time has already passed when the purge looks at it. Tests that loop over
// cases build their own purge on the same context, so what those record lands in the same outputs.
class LintrelMotorPurgeRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  void tick(uint8_t switches, int64_t step_us = kTickUs) {
    clock.advance_us(step_us);
    purge_.update_state(switches, *info_);
  }
  void start() { purge_.start_calibration(health_check_config(veltrin::config::PlanterConfig{})); }
  int stop_events() const {
    return static_cast<int>(std::count(outputs.events.begin(), outputs.events.end(),
                                       RecordingHealthCheckOutputs::Event{788, "Hydraulic Motor Purge: Stopped"}));
  }

  std::unique_ptr<system_info_data> info_ = health_check_info(0);
  Purge purge_{context};
};

TEST_F(LintrelMotorPurgeRun, SwitchesHeldBeforeTheStartPurgeForOneSecond) {
  // The switches are already held before the start. The start still goes to waiting, and the next
  // tick with the same byte begins the purge, so no release and new press is needed.
  tick(kAutoloadHeld);
  start();
  EXPECT_EQ(purge_.state(), Purge::kWaitingForSwitches);
  tick(kAutoloadHeld);
  EXPECT_EQ(purge_.state(), Purge::kPurging);
  ASSERT_EQ(outputs.starts.size(), 1u);
  EXPECT_EQ(outputs.starts[0].id, 10);
  const PlanterControlRowTablePacket on = motor_packets().back();
  EXPECT_EQ(on.drive_records[0], 1);
  EXPECT_EQ(on.row_values[53], 1);
  // The clutch rows run opposite to the motors here: 0 while the motors are on, and 1 again once
  // the purge has ended.
  EXPECT_EQ(clutch_packets().back().rows[0], 0);
  EXPECT_EQ(clutch_packets().back().count, 1);
  // Time counts from the tick that began the purge. 999,999 us leaves it running; one more makes
  // 1,000,000 and ends it, so the limit itself is enough.
  tick(kAutoloadHeld, 999'999);
  EXPECT_EQ(purge_.state(), Purge::kPurging);
  EXPECT_EQ(purge_.record().elapsed_us, 999'999);
  tick(kAutoloadHeld, 1);
  EXPECT_EQ(purge_.state(), Purge::kFinished);
  EXPECT_EQ(purge_.record().duration_us, 1'000'000);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{10});
  EXPECT_EQ(stop_events(), 1);
  EXPECT_EQ(motor_packets().back().drive_records[0], 0);
  EXPECT_EQ(clutch_packets().back().rows[0], 1);
  ASSERT_EQ(outputs.timestamps.size(), 1u);
  EXPECT_EQ(outputs.timestamps[0].first, HealthCheckTimestamp::Lintrel);
  EXPECT_EQ(outputs.last_gui_record<GuiLintrelMotorPurgeRecord>().purge_state, Purge::kFinished);
}

TEST_F(LintrelMotorPurgeRun, SwitchesThatAreNotAllRightKeepItWaiting) {
  struct Case {
    const char* name;
    uint8_t switches;
    bool network_up;
  };
  const Case cases[] = {
      {"master plant switch on", kAutoloadHeld | 0x80, true},
      {"refused position", kAutoloadHeld | 0x08, true},
      {"one auto-load switch", 0x02, true},
      {"module network down", kAutoloadHeld, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in every case because info_ is shared by all of them; 2 lets the purge go ahead, 0
    // holds it back.
    info_->system_status = c.network_up ? 2 : 0;
    Purge purge(context);
    purge.start_calibration(health_check_config(veltrin::config::PlanterConfig{}));
    for (int i = 0; i < 20; ++i) {
      clock.advance_us(kTickUs);
      purge.update_state(c.switches, *info_);
    }
    EXPECT_EQ(purge.state(), Purge::kWaitingForSwitches);
  }
  // Checked once after the loop: the starts are not cleared between cases, so a start from any of
  // them would show here.
  EXPECT_TRUE(outputs.starts.empty());
}

TEST_F(LintrelMotorPurgeRun, EachWayOutStopsOnce) {
  struct Case {
    const char* name;
    bool purging;
    bool cancel;
    int end_state;
  };
  const Case cases[] = {
      {"released while purging", true, false, Purge::kSwitchesReleased},
      {"cancel while purging", true, true, Purge::kStoppedUser},
      {"cancel while waiting", false, true, Purge::kStoppedUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs are shared by the cases, so the earlier events and stops must go before the
    // counts below can mean one per case.
    outputs.events.clear();
    outputs.stops.clear();
    Purge purge(context);
    purge.start_calibration(health_check_config(veltrin::config::PlanterConfig{}));
    clock.advance_us(kTickUs);
    // This update decides where the case is left: held switches bring it to purging, a byte of 0
    // leaves it waiting.
    purge.update_state(c.purging ? kAutoloadHeld : 0, *info_);
    clock.advance_us(kTickUs);
    if (c.cancel) {
      purge.cancel_calibration();
    } else {
      purge.update_state(0, *info_);
    }
    EXPECT_EQ(purge.state(), c.end_state);
    // A stop is also expected from the waiting case, although the purge asks for planter control
    // only when it begins purging.
    EXPECT_EQ(outputs.stops, std::vector<int32_t>{10});
    EXPECT_EQ(outputs.events.size(), 1u);
  }
}

TEST_F(LintrelMotorPurgeRun, ACancelAfterTheEndAndAStartWithoutAModuleDoNothing) {
  start();
  tick(kAutoloadHeld);
  tick(kAutoloadHeld, 1'000'000);
  ASSERT_EQ(purge_.state(), Purge::kFinished);
  // Counted after the finish, so that equal numbers later show that neither the cancel nor the
  // refused start sent anything.
  const std::size_t calls = outputs.calls.size();
  const std::size_t gui = outputs.gui_types.size();
  purge_.cancel_calibration();
  EXPECT_EQ(purge_.state(), Purge::kFinished);
  EXPECT_EQ(outputs.calls.size(), calls);
  EXPECT_EQ(outputs.gui_types.size(), gui);

  // With both modules absent the start must not even return to waiting; the state stays at the
  // finished one of the earlier run.
  inputs.present = {false, false};
  start();
  EXPECT_EQ(purge_.state(), Purge::kFinished);
  EXPECT_EQ(outputs.calls.size(), calls);
}

}  // namespace
