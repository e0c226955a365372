// The lift state's decision order, its inputs, their expiry and its two
// publications.
#include "dataproc/lift/planter_lift_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "dataproc/lift/lift_test_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::RowLiftSensor;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Checks PlanterLiftState from its inputs to its two outputs. CPM, lift sensor, SRM and row status
// each store their fields and a time; a fixed order of precedence then gives the lifted, known and
// text answers, and publish() sends the lift data and the height command when something they carry
// has changed. end_of_pass_check also drops inputs that have grown too old. Time moves only when a
// test advances the bench clock, so publications made without an advance are caused by changes and
// not by the periodic resend.
class LiftStateTest : public CleanOptionsTest {
 protected:
  // Publishes what the state holds now and forgets it, so each case sees
  // only its own publications.
  void settle() {
    // The first publication sends both outputs whatever the state holds. Getting it out of the way
    // lets a test count changes only.
    bench_.state.publish();
    bench_.outputs.clear();
  }

  LiftBench bench_;
};

// One set of stored inputs and the three answers expected from it. The inputs are written straight
// into the fields, so no setter or expiry takes part.
struct LiftDecisionCase {
  const char* name;
  uint8_t cpm_present, cpm_lifted;
  uint8_t sensor_present, sensor_calibrated, sensor_lifted;
  uint8_t srm_present, srm_state;
  uint8_t row_count, row_lifted;
  bool lifted;
  bool known;
  const char* text;
};

TEST_F(LiftStateTest, InputsAreAskedInTheirOrder) {
  // The order is CPM, calibrated sensor, SRM, rows. A sensor that is present but not calibrated
  // gives no answer itself, yet still keeps SRM from being asked, so only the rows are left. Rows
  // count only when at least one reports. For SRM, 0 is lowered and the other states tried here,
  // even 5, are lifted.
  const LiftDecisionCase cases[] = {
      {"no input", 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, "--"},
      {"CPM wins over a lowered sensor", 1, 1, 1, 1, 0, 0, 0, 0, 0, true, true, "Lifted"},
      {"CPM lowered wins over SRM", 1, 0, 0, 0, 0, 1, 1, 0, 0, false, true, "Lowered"},
      {"calibrated sensor wins over SRM and rows", 0, 0, 1, 1, 1, 1, 0, 3, 0, true, true, "Lifted"},
      {"calibrated sensor lowered over SRM transport", 0, 0, 1, 1, 0, 1, 2, 0, 0, false, true, "Lowered"},
      {"uncalibrated sensor hides SRM", 0, 0, 1, 0, 1, 1, 1, 0, 0, false, false, "--"},
      {"uncalibrated sensor leaves it to the rows", 0, 0, 1, 0, 0, 1, 0, 3, 1, true, true, "Lifted"},
      {"SRM lowered", 0, 0, 0, 0, 0, 1, 0, 2, 1, false, true, "Lowered"},
      {"SRM lifted", 0, 0, 0, 0, 0, 1, 1, 0, 0, true, true, "Lifted"},
      {"SRM transport counts as lifted", 0, 0, 0, 0, 0, 1, 2, 0, 0, true, true, "Transport"},
      {"another SRM state", 0, 0, 0, 0, 0, 1, 5, 0, 0, true, true, "--"},
      {"rows lowered", 0, 0, 0, 0, 0, 0, 0, 2, 0, false, true, "Lowered"},
      {"row lifted flag without rows", 0, 0, 0, 0, 0, 0, 0, 0, 1, false, false, "--"},
  };
  for (const LiftDecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, without clock or outputs: the three answers need only the fields.
    PlanterLiftState lift;
    lift.cpm_present = c.cpm_present;
    lift.cpm_lifted = c.cpm_lifted;
    lift.lift_sensor_present = c.sensor_present;
    lift.lift_sensor_calibrated = c.sensor_calibrated;
    lift.lift_sensor_lifted = c.sensor_lifted;
    lift.srm_present = c.srm_present;
    lift.srm_state = c.srm_state;
    lift.row_count = c.row_count;
    lift.row_lifted = c.row_lifted;
    EXPECT_EQ(lift.is_lifted(), c.lifted);
    EXPECT_EQ(lift.is_known(), c.known);
    // "--" stands for an unknown lift and also for a known SRM state without a name, so the text
    // cannot replace is_known().
    EXPECT_STREQ(lift.text(), c.text);
  }
}

TEST_F(LiftStateTest, FirstPublicationSendsBothOutputs) {
  PlanterLiftState& lift = bench_.state;
  // Gives the byte comparison below a value other than 0 to find.
  lift.pass_count = 7;
  lift.publish();
  // The size is part of the message format, so adding a field breaks the build here first.
  static_assert(sizeof(ThreadComm::DcPlanterLiftPacket) == 40);
  ASSERT_EQ(bench_.outputs.lift_data.size(), 1u);
  const ThreadComm::DcPlanterLiftPacket& packet = bench_.outputs.lift_data[0];
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA);
  EXPECT_EQ(packet.header.reserved, 0);
  EXPECT_EQ(packet.header.time, 0);
  // The inputs are a plain copy of the first kInputBytes of the object. Moving or inserting
  // members at its start changes what the receiver reads.
  EXPECT_EQ(std::memcmp(packet.inputs, &lift, PlanterLiftState::kInputBytes), 0);
  // Sent although no flag is set, as nothing was sent before.
  EXPECT_EQ(bench_.outputs.heights, std::vector<uint8_t>{0});
}

TEST_F(LiftStateTest, UnchangedStateIsResentOnlyAfterOneSecond) {
  settle();
  PlanterLiftState& lift = bench_.state;
  // Two steps of 500 ms make exactly 1 s, which is not yet enough. One microsecond more triggers
  // the resend, and the call after it stays quiet because the resend restarts the interval.
  bench_.clock.advance_us(500'000);
  lift.publish();
  bench_.clock.advance_us(500'000);
  lift.publish();
  EXPECT_TRUE(bench_.outputs.lift_data.empty());
  bench_.clock.advance_us(1);
  lift.publish();
  EXPECT_EQ(bench_.outputs.lift_data.size(), 1u);
  lift.publish();
  EXPECT_EQ(bench_.outputs.lift_data.size(), 1u);
  // The command follows only its own fields.
  EXPECT_TRUE(bench_.outputs.heights.empty());
  // A changed field goes out at once, without waiting for the second to pass. The SRM height is
  // not part of the command, so only the lift data follows.
  lift.srm_height = 12.5f;
  lift.publish();
  EXPECT_EQ(bench_.outputs.lift_data.size(), 2u);
  EXPECT_TRUE(bench_.outputs.heights.empty());
}

TEST_F(LiftStateTest, HeightCommandCarriesTheSensorAndDriveFlags) {
  struct Case {
    uint8_t present, calibrated, lifted;
    int32_t drives;
    uint8_t flags;
  };
  // 0x01 is present, 0x02 drives configured, 0x04 calibrated and 0x08 lifted. Calibration shows
  // only with a present sensor, while the lifted flag shows without one. Sensor present,
  // calibrated and lifted with a drive gives 1 + 2 + 4 + 8 = 0x0F.
  const Case cases[] = {
      {1, 0, 0, 0, 0x01}, {0, 0, 0, 1, 0x02}, {1, 1, 0, 0, 0x05},
      {0, 1, 0, 0, 0x00}, {0, 0, 1, 0, 0x08}, {1, 1, 1, 1, 0x0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << int{c.flags});
    LiftBench bench;
    bench.state.publish();
    bench.outputs.clear();
    bench.state.lift_sensor_present = c.present;
    bench.state.lift_sensor_calibrated = c.calibrated;
    bench.state.lift_sensor_lifted = c.lifted;
    bench.state.drives_configured = c.drives;
    bench.state.publish();
    // One command is expected even for the case whose flags stay 0x00. The comparison is made on
    // the fields behind the flags, and calibration alone has changed there.
    ASSERT_EQ(bench.outputs.heights.size(), 1u);
    EXPECT_EQ(bench.outputs.heights[0], c.flags);
    // Nothing has changed since, so the command is not repeated.
    bench.state.publish();
    EXPECT_EQ(bench.outputs.heights.size(), 1u);
  }
}

TEST_F(LiftStateTest, CpmLiftPublishesOnlyItsChanges) {
  settle();
  PlanterLiftState& lift = bench_.state;
  // The value is still 0, but the input became present, and that alone is a change.
  lift.set_cpm_lift(2'000'000, 0);
  EXPECT_EQ(lift.cpm_present, 1);
  EXPECT_EQ(lift.cpm_lifted, 0);
  EXPECT_EQ(lift.known, 1);
  EXPECT_EQ(bench_.outputs.lift_data.size(), 1u);
  // Only the time moves on. It keeps the input alive but is not worth a publication.
  lift.set_cpm_lift(2'100'000, 0);
  EXPECT_EQ(lift.cpm_time_us, 2'100'000);
  EXPECT_EQ(bench_.outputs.lift_data.size(), 1u);
  // For the CPM, other values than 0 such as this 2 are stored as 1.
  lift.set_cpm_lift(2'200'000, 2);
  EXPECT_EQ(lift.cpm_lifted, 1);
  EXPECT_TRUE(lift.is_lifted());
  EXPECT_EQ(bench_.outputs.lift_data.size(), 2u);
}

TEST_F(LiftStateTest, LiftSensorKeepsItsHeightWithinRange) {
  settle();
  PlanterLiftState& lift = bench_.state;
  // Heights above 100 are cut to 100.
  lift.set_lift_sensor(150.0f, 1);
  EXPECT_EQ(lift.lift_sensor_height, 100.0f);
  EXPECT_EQ(lift.lift_sensor_lifted, 1);
  EXPECT_EQ(lift.lift_sensor_time_us, bench_.clock.monotonic_us());
  // A negative height is ignored and the last one kept, not raised to 0. The flag of the same call
  // is still taken.
  lift.set_lift_sensor(-5.0f, 2);
  EXPECT_EQ(lift.lift_sensor_height, 100.0f);
  EXPECT_EQ(lift.lift_sensor_lifted, 0);  // only a flag of 1 lifts
  lift.set_lift_sensor(42.0f, 0);
  EXPECT_EQ(lift.lift_sensor_height, 42.0f);
  EXPECT_EQ(lift.lift_sensor_present, 1);
  // Uncalibrated and without rows the sensor gives no state.
  EXPECT_EQ(lift.known, 0);
  ASSERT_FALSE(bench_.outputs.heights.empty());
  // Present only: the last flag was 0 and the sensor is not calibrated.
  EXPECT_EQ(bench_.outputs.heights.back(), 0x01);
}

TEST_F(LiftStateTest, SrmPlanterHeightTakesTheLowThreeBits) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  settle();
  ThreadComm::PlanterControlPlanterHeightPacket message{};
  // 0xFA is 1111 1010 in binary; its low three bits are 010, which is state 2, transport. The
  // upper bits must not reach srm_state.
  message.section = 0xFA;
  message.height = 37.5f;
  bench_.state.process_srm_planter_height(message);
  EXPECT_EQ(bench_.state.srm_state, 2);
  EXPECT_EQ(bench_.state.srm_height, 37.5f);
  EXPECT_EQ(bench_.state.srm_present, 1);
  EXPECT_EQ(bench_.state.known, 1);
  EXPECT_STREQ(bench_.state.text(), "Transport");
  EXPECT_EQ(bench_.outputs.lift_data.size(), 1u);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "SRM_PlanterHeight proc = 2 37.5"), 1);
}

TEST_F(LiftStateTest, RowStatusReadsOnlyTheRowsItCarries) {
  PlanterLiftState& lift = bench_.state;
  // With 16 rows configured, the limit tested first is the length of the span and not the planter.
  lift.configure(lift_test_config(16, false));
  std::array<RowLiftSensor, 54> rows{};
  rows[0] = {0xC3, 200};  // low 6 bits 3: reports lift, lifted
  rows[1] = {0x03, 128};  // reports, not above 128
  rows[2] = {0x04, 255};  // another sensor
  rows[9] = {0x03, 255};  // beyond the entries given below
  // Of the first eight entries two report lift, and 200 is above 128 while 128 itself is not. Row
  // 9 would count as a third if the whole array were read.
  lift.set_row_status(std::span<const RowLiftSensor>(rows.data(), 8));
  EXPECT_EQ(lift.row_count, 2);
  EXPECT_EQ(lift.row_lifted, 1);
  EXPECT_EQ(lift.row_time_us, bench_.clock.monotonic_us());
  EXPECT_TRUE(lift.is_known());

  // Rows beyond the planter's own are not read.
  lift.configure(lift_test_config(1, false));
  lift.set_row_status(rows);
  EXPECT_EQ(lift.row_count, 1);
  rows[0].value = 10;
  // A new status replaces the old result, so the lifted mark goes once no row reports above 128.
  lift.set_row_status(rows);
  EXPECT_EQ(lift.row_lifted, 0);
  EXPECT_STREQ(lift.text(), "Lowered");
}

TEST_F(LiftStateTest, ConfigurationSetsRowsDrivesAndCalibration) {
  using Section = PlanterConfig_VariableRate_DriveSection;
  using Serial = PlanterConfig_VariableRate_SerialDrive;
  struct Case {
    const char* name;
    bool sidedress;
    int planting_section_state;  // -1: no entry
    int sidedress_section_state;
    bool planting_serial_enabled;
    int32_t drives;
  };
  // Both a drive section that is not disabled and an enabled serial drive count as drives. In
  // sidedress mode only the sidedress lists are read: a seeding section and an enabled serial
  // drive on the planting side still give 0.
  const Case cases[] = {
      {"no drives", false, -1, -1, false, 0},
      {"disabled section", false, Section::VR_DRIVE_STATE_DISABLED, -1, false, 0},
      {"seeding section", false, Section::VR_DRIVE_STATE_SEEDING, -1, false, 1},
      {"serial drive", false, Section::VR_DRIVE_STATE_DISABLED, -1, true, 1},
      {"sidedress reads its own list", true, Section::VR_DRIVE_STATE_SEEDING, Section::VR_DRIVE_STATE_DISABLED, true,
       0},
      {"sidedress fluid", true, -1, Section::VR_DRIVE_STATE_FLUID, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiftBench bench;
    PlanterConfig config = lift_test_config(24, true);
    PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
    if (c.sidedress) rate->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    if (c.planting_section_state >= 0) {
      rate->add_planting_drive_section()->set_state(static_cast<Section::State>(c.planting_section_state));
    }
    if (c.sidedress_section_state >= 0) {
      rate->add_sidedress_drive_section()->set_state(static_cast<Section::State>(c.sidedress_section_state));
    }
    // An entry is present in every case, so a disabled serial drive is shown not to count.
    rate->add_planting_serial_drive()->set_state(c.planting_serial_enabled ? Serial::VR_SERIAL_STATE_ENABLED
                                                                           : Serial::VR_SERIAL_STATE_DISABLED);
    bench.state.configure(config);
    EXPECT_EQ(bench.state.row_total, 24);
    EXPECT_EQ(bench.state.drives_configured, c.drives);
    EXPECT_EQ(bench.state.lift_sensor_calibrated, 1);
    // Configuration publishes: the first time both outputs.
    EXPECT_EQ(bench.outputs.lift_data.size(), 1u);
    ASSERT_EQ(bench.outputs.heights.size(), 1u);
    // Calibration is set in all cases, yet 0x04 is missing because no sensor is present.
    EXPECT_EQ(bench.outputs.heights[0], c.drives != 0 ? 0x02 : 0x00);
  }
}

TEST_F(LiftStateTest, DriveSectionsBeyondTheFirst54AreNotCounted) {
  PlanterConfig config = lift_test_config(16, false);
  for (int i = 0; i < 55; ++i) {
    // Only the last of the 55 sections, index 54, is active. Counting one entry too many would
    // turn the result into 1.
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(
        i == 54 ? PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING
                : PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED);
  }
  bench_.state.configure(config);
  EXPECT_EQ(bench_.state.drives_configured, 0);
  EXPECT_EQ(bench_.state.lift_sensor_calibrated, 0);
}

TEST_F(LiftStateTest, EachInputExpiresFiveSecondsAfterItsLatestMessage) {
  struct Case {
    const char* name;
    // Plain function pointers suffice, as the lambdas capture nothing and get the state as their
    // argument. The feeder for one input must leave the other inputs empty, or the lift would stay
    // known after the expiry.
    void (*feed)(PlanterLiftState&);
    bool (*present)(const PlanterLiftState&);
  };
  const Case cases[] = {
      {"CPM", [](PlanterLiftState& s) { s.set_cpm_lift(s.clock->monotonic_us(), 1); },
       [](const PlanterLiftState& s) { return s.cpm_present != 0 || s.cpm_lifted != 0; }},
      {"lift sensor", [](PlanterLiftState& s) { s.set_lift_sensor(60.0f, 1); },
       [](const PlanterLiftState& s) {
         return s.lift_sensor_present != 0 || s.lift_sensor_lifted != 0 || s.lift_sensor_height != 0.0f;
       }},
      {"SRM",
       [](PlanterLiftState& s) {
         ThreadComm::PlanterControlPlanterHeightPacket message{};
         message.section = 1;
         message.height = 20.0f;
         s.process_srm_planter_height(message);
       },
       [](const PlanterLiftState& s) { return s.srm_present != 0 || s.srm_state != 0 || s.srm_height != 0.0f; }},
      {"rows",
       [](PlanterLiftState& s) {
         std::array<RowLiftSensor, 54> rows{};
         rows[0] = {3, 200};
         s.set_row_status(rows);
       },
       [](const PlanterLiftState& s) { return s.row_count != 0 || s.row_lifted != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiftBench bench;
    PlanterLiftState& lift = bench.state;
    // Calibrated, so that the lift sensor can give a state on its own in its case.
    lift.configure(lift_test_config(16, true));
    c.feed(lift);
    ASSERT_TRUE(lift.is_lifted());
    // One microsecond before the limit the input still counts. At exactly kInputLifetimeUs it is
    // dropped, together with its height and lifted values.
    bench.clock.advance_us(PlanterLiftState::kInputLifetimeUs - 1);
    // Expiry happens inside this check. Advancing the clock alone changes no field.
    lift.end_of_pass_check(0.0f, bench.clock.monotonic_us(), false, "");
    EXPECT_TRUE(c.present(lift));
    // Leaves only the publication caused by the loss to be counted.
    bench.outputs.clear();
    bench.clock.advance_us(1);
    lift.end_of_pass_check(0.0f, bench.clock.monotonic_us(), false, "");
    EXPECT_FALSE(c.present(lift));
    EXPECT_FALSE(lift.is_known());
    EXPECT_EQ(lift.known, 0);
    EXPECT_STREQ(lift.text(), "--");
    // The loss is published at once.
    ASSERT_EQ(bench.outputs.lift_data.size(), 1u);
    EXPECT_EQ(bench.outputs.lift_data[0].inputs[0], 0);
  }
}

TEST_F(LiftStateTest, SimulationLowersTheSensorWhilePlanting) {
  // Both options are needed; the next test sets just one of them and gets no simulation.
  ScopedOption sim(opt::sim, 1);
  ScopedOption lowered(opt::d_lowered_when_planting, 1);
  PlanterLiftState& lift = bench_.state;
  // Calibration lets the simulated sensor decide the lift. Without it the sensor would be present
  // but give no state.
  lift.configure(lift_test_config(16, true));
  // No sensor message has come yet: the check itself makes the sensor present and holds it lowered
  // while planting.
  lift.end_of_pass_check(0.0f, bench_.clock.monotonic_us(), true, "");
  EXPECT_EQ(lift.lift_sensor_present, 1);
  EXPECT_EQ(lift.simulated_lowering, 1);
  EXPECT_FALSE(lift.is_lifted());
  // A sensor reading keeps its height but not its lift flag.
  lift.set_lift_sensor(70.0f, 1);
  EXPECT_EQ(lift.lift_sensor_height, 70.0f);
  EXPECT_FALSE(lift.is_lifted());
  // Long after the last reading the simulated sensor still answers.
  bench_.clock.advance_us(10'000'000);
  // 10 s is twice the input lifetime. As planting has stopped, the sensor turns to lifted instead
  // of expiring.
  lift.end_of_pass_check(0.0f, bench_.clock.monotonic_us(), false, "");
  EXPECT_TRUE(lift.is_lifted());
  // 0x01 + 0x04 + 0x08: present, calibrated and lifted, with no drives configured.
  EXPECT_EQ(bench_.outputs.heights.back(), 0x0D);
}

TEST_F(LiftStateTest, WithoutSimulationAnOldSensorReadingIsDropped) {
  ScopedOption lowered(opt::d_lowered_when_planting, 1);
  PlanterLiftState& lift = bench_.state;
  lift.configure(lift_test_config(16, true));
  lift.set_lift_sensor(70.0f, 1);
  bench_.clock.advance_us(PlanterLiftState::kInputLifetimeUs);
  // Planting is on, but with one option missing the reading simply expires at its full lifetime,
  // height included.
  lift.end_of_pass_check(0.0f, bench_.clock.monotonic_us(), true, "");
  EXPECT_EQ(lift.simulated_lowering, 0);
  EXPECT_EQ(lift.lift_sensor_present, 0);
  EXPECT_EQ(lift.lift_sensor_height, 0.0f);
}

}  // namespace
