// The liquid motor calibration: the motor found, started at its speed,
// stopped at the target revolutions or on cancel, and the reports to the
// calibration screen.
#include "dataproc/monitors/calibrations/liquid_motor_cal.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveState = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Drive sections in the given states; the liquid drive keeps the defaults
// (100 pulses a revolution, gear ratio 3, 10 revolutions at 75 rpm).
veltrin::config::ConfigRef planter_with_drives(std::initializer_list<DriveState::State> states) {
  auto config = std::make_shared<PlanterConfig>();
  // The position in the list is the motor's index, which decides whose pulses count. With three
  // motors a module, index 4 is motor 1 of module 1.
  for (auto state : states) config->mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  return {config, nullptr};
}

// A Lintrel report of the module's drive block (50 Hz block for the first
// motor of the module, control block for the other two).
ThreadComm::DcSvDataPacket drive_report(int module, int motor_of_module, uint16_t speed, uint16_t pulses) {
  // Zeroed first, so only the block filled below carries a speed and pulses, and only that block
  // is flagged as fresh.
  ThreadComm::DcSvDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
  packet.module_index = module;
  uint8_t* block = nullptr;
  if (motor_of_module == 0) {
    packet.flags = ThreadComm::kSvData50HzFresh;
    block = packet.hz50 + Comm::lnm_hz50::kDrive;
  } else {
    packet.flags = ThreadComm::kSvDataControlFresh;
    block = packet.control + (motor_of_module == 1 ? Comm::lnm_control::kDrive1 : Comm::lnm_control::kDrive2);
  }
  // Both values are stored low byte first: 1000 pulses, 0x03E8, become E8 and then 03.
  block[Comm::lnm_drive::kActualMotorSpeed] = static_cast<uint8_t>(speed);
  block[Comm::lnm_drive::kActualMotorSpeed + 1] = static_cast<uint8_t>(speed >> 8);
  block[Comm::lnm_drive::kMotorRevCount] = static_cast<uint8_t>(pulses);
  block[Comm::lnm_drive::kMotorRevCount + 1] = static_cast<uint8_t>(pulses >> 8);
  return packet;
}

// Both the pulses and the timed steps move the calibration from state to state, so the tests drive
// the two separately. The clock and the outputs are declared ahead of cal_ because it is
// constructed from them.
class LiquidMotorCalTest : public ::testing::Test {
 protected:
  // The option is global, so the 1 set by a simulation test would otherwise carry over into the
  // tests after it.
  void TearDown() override { opt::x86 = 0; }

  // The speed defaults to a value above 0 because pulses from a drive that reports speed 0 are not
  // counted.
  void pulses(int module, int motor_of_module, uint16_t count, uint16_t speed = 50) {
    const auto packet = drive_report(module, motor_of_module, speed, count);
    cal_.add_pulses(packet.header);
  }
  // The clock moves before the step, so the step sees the new time. With 0 it is a step in which
  // no time passes.
  void advance(int64_t us) {
    clock_.advance_us(us);
    cal_.step();
  }
  GuiLiquidMotorCalResult last_report() const { return outputs_.last_gui_record<GuiLiquidMotorCalResult>(); }

  ManualClock clock_;
  RecordingHealthCheckOutputs outputs_;
  LiquidMotorCal cal_{clock_, outputs_};
};

TEST_F(LiquidMotorCalTest, DefaultsStopTheMotorAtThreeThousandPulsesAndComplete) {
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_FLUID}), true);
  ASSERT_EQ(outputs_.starts.size(), 1u);
  EXPECT_EQ(outputs_.starts[0].type, PLANTER_CONTROL_IN_START_CAL_OR_TEST);
  EXPECT_EQ(outputs_.starts[0].id, 12);
  // 75 rpm at the output times the gear ratio of 3 gives the motor's 225 rpm.
  EXPECT_FLOAT_EQ(outputs_.starts[0].speed, 225.0f);
  EXPECT_EQ(cal_.state(), 2);

  pulses(0, 1, 1000);  // counted while spinning up
  advance(4'000'000);
  EXPECT_EQ(cal_.state(), 3);
  EXPECT_EQ(last_report().result, kLiquidCalMeasuring);
  // 1000 + 1999 = 2999, one short of the target of 10 revolutions x 3 x 100 pulses, so the motor
  // keeps running.
  pulses(0, 1, 1999);
  EXPECT_EQ(cal_.state(), 3);
  EXPECT_TRUE(outputs_.stops.empty());
  // The 3000th pulse stops the motor from within the pulse handling, without waiting for a step.
  pulses(0, 1, 1);
  EXPECT_EQ(cal_.state(), 4);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{12});
  EXPECT_FLOAT_EQ(cal_.revs(), 10.0f);

  advance(2'000'000);
  pulses(0, 1, 30);  // a late pulse moves the settling on
  // This is 4.999 s after the stop but only 2.999 s after the late pulse. The 3 s of settling
  // count from the latter, so the run is not over yet.
  advance(2'999'000);
  EXPECT_EQ(cal_.state(), 4);
  advance(1'000);
  advance(0);
  EXPECT_EQ(cal_.state(), 9);
  EXPECT_EQ(last_report().result, kLiquidCalCompleted);
  // The 30 late pulses belong to the result, since the motor did turn that far after its stop.
  EXPECT_EQ(cal_.pulses(), 3030);
  // Completing the run does not send a second stop.
  EXPECT_EQ(outputs_.stops.size(), 1u);
}

// The granular drive at index 4 is the one being calibrated, so motor 1 of module 1 is the only
// source that counts. The other cases each differ from it in one thing: the motor, the module, a
// speed of 0 or a module index of -1.
TEST_F(LiquidMotorCalTest, OnlyTheLiquidMotorsTurningDriveCounts) {
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_SEEDING,
                                  DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_SEEDING,
                                  DriveState::VR_DRIVE_STATE_GRANULAR}),
             true);
  struct Case {
    int module;
    int motor_of_module;
    uint16_t speed;
    int32_t added;
  };
  const Case cases[] = {{1, 1, 50, 10}, {1, 0, 50, 0}, {0, 1, 50, 0}, {1, 1, 0, 0}, {-1, 1, 50, 0}};
  for (const Case& c : cases) {
    // Pulses add up over the cases, so each one is judged by the difference it makes.
    const int32_t before = cal_.pulses();
    pulses(c.module, c.motor_of_module, 10, c.speed);
    EXPECT_EQ(cal_.pulses() - before, c.added) << c.module << "/" << c.motor_of_module << " at " << c.speed;
  }
}

TEST_F(LiquidMotorCalTest, CancelStopsAStartedMotor) {
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  advance(4'000'000);
  // Cancelling sends the stop, the report and the final state within the call, with no step
  // needed.
  cal_.cancel();
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{12});
  EXPECT_EQ(cal_.state(), 10);
  EXPECT_EQ(last_report().result, kLiquidCalCancelled);
  cal_.cancel();
  EXPECT_EQ(outputs_.stops.size(), 1u) << "cancel while idle does nothing";
}

TEST_F(LiquidMotorCalTest, StartsOnlyWhenIdleWithALintrelModuleAndALiquidMotorInTheFirstSix) {
  // Without a Lintrel module the start is ignored altogether: the state stays at 0 and no motor is
  // started.
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), false);
  EXPECT_EQ(cal_.state(), 0);
  EXPECT_TRUE(outputs_.starts.empty());

  // The fluid drive is the seventh, index 6, and the search covers indexes 0 to 5 only. Unlike the
  // start without a module, this one ends with a report that no motor was found, made by the step
  // that follows.
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_SEEDING,
                                  DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_SEEDING,
                                  DriveState::VR_DRIVE_STATE_SEEDING, DriveState::VR_DRIVE_STATE_SEEDING,
                                  DriveState::VR_DRIVE_STATE_FLUID}),
             true);
  EXPECT_EQ(cal_.state(), 8);
  advance(0);
  EXPECT_EQ(cal_.state(), 10);
  EXPECT_EQ(last_report().result, kLiquidCalNoMotor);
  EXPECT_TRUE(outputs_.starts.empty());

  // State 10, left by the failed run, counts as idle, so this start is accepted. The one after it
  // finds a run under way.
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  EXPECT_EQ(outputs_.starts.size(), 1u) << "a second start during a run is ignored";
}

TEST_F(LiquidMotorCalTest, TheReportRepeatsAboutOnceASecondWhileRunning) {
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  // The start has already sent a report, so the count is taken after it and the next is due a
  // second later.
  const std::size_t first = outputs_.gui_types.size();
  EXPECT_EQ(outputs_.gui_types.back(), GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT);
  advance(500'000);
  EXPECT_EQ(outputs_.gui_types.size(), first);
  advance(500'000);
  EXPECT_EQ(outputs_.gui_types.size(), first + 1);
}

TEST_F(LiquidMotorCalTest, SimulationAddsThePulsesOfTheCommandedSpeed) {
  opt::x86 = 1;
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  advance(0);  // the spin-up is timed from the first step that sees it
  advance(4'000'000);
  ASSERT_EQ(cal_.state(), 3);
  // The first call adds no pulses and only gives the next one a time to measure from.
  cal_.simulate();
  // The clock is moved directly, so no step comes between the two calls. At 225 rpm, 0.2 s is 0.75
  // of a revolution, or 75 pulses.
  clock_.advance_us(200'000);
  cal_.simulate();
  EXPECT_EQ(cal_.pulses(), 75);
}

TEST_F(LiquidMotorCalTest, AModuleThatReportsItsPulsesIsCountedWithoutSimulatedOnes) {
  opt::x86 = 1;
  cal_.start(planter_with_drives({DriveState::VR_DRIVE_STATE_FLUID}), true);
  advance(0);
  // These pulses arrive during the spin-up and still settle that the module counts for itself. The
  // later simulate calls then add nothing; otherwise the 75 of the test above would come on top of
  // the 100.
  pulses(0, 0, 100);
  advance(4'000'000);
  ASSERT_EQ(cal_.state(), 3);
  cal_.simulate();
  clock_.advance_us(200'000);
  cal_.simulate();
  EXPECT_EQ(cal_.pulses(), 100) << "the module's pulses only";
  pulses(0, 0, 40);
  EXPECT_EQ(cal_.pulses(), 140);
}

}  // namespace
