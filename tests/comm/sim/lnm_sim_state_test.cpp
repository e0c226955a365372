// The simulated Lintrel module without records: its data messages follow
// the display's variable-rate and swath commands, read back through the
// Lintrel driver's decoders; its event messages and serial drives.
#include "comm/sim/lnm_sim_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/record_writer.h"
#include "comm/sim/lnm_sim_periph.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;
using veltrin::protobuf::LintrelModuleData;

// Keys of the display's two commands to the module. The variable-rate command carries 36 bytes and
// the swath command 48, laid out by vr_bytes and swath_bytes.
constexpr uint32_t kTestVrKey = 0x11;
constexpr uint32_t kTestSwathKey = 0x10;
// The number the tests address their commands to. A reset sent to the next number, 5, leaves the
// module silent.
constexpr uint8_t kTestModule = 4;
constexpr uint64_t kTestPeriodUs = 100'000;

// A variable-rate command: per drive its motor distance (0.01 ft a turn),
// the ground speed (0.01 ft/s), the drives configured and those at full duty.
struct TestVr {
  std::vector<uint16_t> motor_distance = {0, 0, 0};
  uint16_t speed = 0;
  uint16_t travelled = 0;
  uint8_t configured = 0;  // bit j: drive j
  uint8_t full_duty = 0;
};

// Lays the command out for the module: the drives' motor distances sit 6 bytes apart at 2, 8 and
// 14, and the two drive masks are shifted into place. Drives 0 and 1 configured (0b011) give 0x18
// in byte 34; drive 1 at full duty (0b010) gives 0x04 in byte 35. motor_distance must hold at
// least three entries, as the loop reads three.
std::vector<uint8_t> vr_bytes(const TestVr& vr) {
  std::vector<uint8_t> data(36, 0);
  RecordWriter writer(data);
  for (std::size_t j = 0; j < 3; ++j) writer.u16(6 * j + 2, vr.motor_distance[j]);
  writer.u16(26, vr.travelled)
      .u16(30, vr.speed)
      .u8(34, static_cast<uint8_t>(vr.configured << 3))
      .u8(35, static_cast<uint8_t>(vr.full_duty << 1));
  return data;
}

// A swath command whose rows below `off` are off, the others planting, each
// until a change distance_tenths ahead (0: the change is now).
std::vector<uint8_t> swath_bytes(int off, uint16_t distance_tenths = 100) {
  // One 16-bit word a row: bit 0x0800 means off, the bits below it hold the distance in tenths of
  // a foot. An off row with 100 (10 ft) is 0x0864. A distance of 2048 or more would spill into the
  // off bit.
  std::vector<uint8_t> data(48, 0);
  RecordWriter writer(data);
  for (std::size_t i = 0; i < 24; ++i) {
    writer.u16(2 * i, static_cast<uint16_t>(distance_tenths | (static_cast<int>(i) < off ? 0x0800 : 0)));
  }
  return data;
}

struct LnmStateFixture {
  // The module (of no firmware image: version 0.0.0) is reset at 0 and its
  // version taken: it reports from 100 ms on.
  LnmStateFixture() {
    // Set before the reset, as the module otherwise waits for records and sends no data messages
    // of its own.
    module.set_own_reports(true);
    module.handle_packet(display_message(0x00, kTestModule));
    next_of(module, 0);
  }

  // Both commands are handled at once but take the time of the module's latest poll, so a test
  // that depends on elapsed time must poll at the wanted moment before sending one.
  void command(const TestVr& vr) { module.handle_packet(display_message(kTestVrKey, kTestModule, vr_bytes(vr))); }
  void swath(int off, uint16_t distance_tenths = 100) {
    module.handle_packet(display_message(kTestSwathKey, kTestModule, swath_bytes(off, distance_tenths)));
  }
  // The two data messages due at now_us, decoded as the driver decodes them
  // (the other messages due are passed over).
  LintrelModuleData report(uint64_t now_us) {
    // Both messages decode into the same object, each filling its own part. A message that does
    // not come leaves its part at the protobuf defaults, so expectations of 0 or false cannot tell
    // the two apart.
    LintrelModuleData decoded;
    // Empties the module up to now_us, so a later call must use a later time to get new data.
    while (const auto packet = next_of(module, now_us)) {
      const uint32_t key = Comm::incab_id(*packet) & 0xFFFF;
      if (key == 0xF004) {
        EXPECT_TRUE(build_lintrel_data1(0, now_us, data_of(*packet), decoded));
      } else if (key == 0xF000) {
        EXPECT_TRUE(build_lintrel_data2(0, now_us, data_of(*packet), decoded));
      }
    }
    return decoded;
  }
  // The sum over both batteries does not depend on which battery feeds an output or a drive.
  int total_amps_x100(uint64_t now_us) {
    const LintrelModuleData decoded = report(now_us);
    return decoded.data2().battery_a_amps_x100() + decoded.data2().battery_b_amps_x100();
  }

  // The order of these members matters: version is made from the folder's path and module from
  // version, and members are initialized in the order they are declared.
  TempDir dir;
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
  Comm::LnmSimPeriph module{0, 24, version};
};

TEST(LnmSimStateTest, ReportsEvery100msFromAResetUntilARecordComes) {
  TempDir dir;
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
  Comm::LnmSimPeriph waiting(0, 24, version);
  waiting.handle_packet(display_message(0x00, kTestModule));
  next_of(waiting, 0);
  EXPECT_FALSE(next_of(waiting, 2 * kTestPeriodUs)) << "own reports off: it waits for records";

  Comm::LnmSimPeriph module(0, 24, version);
  module.set_own_reports(true);
  EXPECT_FALSE(next_of(module, kTestPeriodUs)) << "before a reset";
  module.handle_packet(display_message(0x00, kTestModule + 1));
  EXPECT_FALSE(next_of(module, 2 * kTestPeriodUs)) << "a reset of another module";
  // The reset takes the time of the latest poll, 200 ms, which puts the first report at 300 ms.
  module.handle_packet(display_message(0x00, kTestModule));
  ASSERT_TRUE(next_of(module, 2 * kTestPeriodUs)) << "the version";
  EXPECT_FALSE(next_of(module, 3 * kTestPeriodUs - 1)) << "the first report is 100 ms after the reset";

  const auto velocity = next_of(module, 3 * kTestPeriodUs);
  const auto control = next_of(module, 3 * kTestPeriodUs);
  ASSERT_TRUE(velocity && control);
  // The mask keeps the 16-bit key and bit 26, which must be set, and drops the rest of the id.
  EXPECT_EQ(Comm::incab_id(*velocity) & 0x0400FFFF, 0x0400F004u);
  EXPECT_EQ(Comm::incab_id(*control) & 0x0400FFFF, 0x0400F000u);
  EXPECT_FALSE(next_of(module, 4 * kTestPeriodUs - 1)) << "the next report is 100 ms later";
  EXPECT_TRUE(next_of(module, 4 * kTestPeriodUs));
  // Takes the second message of the pair, so that the next packet can come from the record queued
  // below and not from this report.
  next_of(module, 4 * kTestPeriodUs);

  module.queue_data_part2(4 * kTestPeriodUs, {});
  EXPECT_TRUE(next_of(module, 5 * kTestPeriodUs)) << "the record";
  // One packet was taken at 500 ms, so an own report due then or at 600 ms would turn up here.
  EXPECT_FALSE(next_of(module, 6 * kTestPeriodUs)) << "no own report after a record";
}

TEST(LnmSimStateTest, EachCommandIsAnsweredAsAHealthyModule) {
  // One command pair and the figures expected back. Speeds are in tenths of an RPM, so 879.6 RPM
  // is 8796; amps are in hundredths and volts in tenths.
  struct Case {
    const char* what;
    TestVr vr;
    int rows_off;  // energized outputs
    // Expected, decoded: drive 0 (data1) and drive 1 (data2, first block).
    bool drive0_found, drive1_found;
    uint32_t drive0_set_x10, drive0_actual_x10, drive1_actual_x10;
    // The duty is held at 90 %. Drive 0 at 14.66 rev/s works out at 139.6 % and reads 900, while
    // drive 1 at 7.33 rev/s stays below the limit: 15 + 62.3 = 77.3 %, read as 773.
    uint32_t drive0_pwm_x10, drive1_pwm_x10;
    // Battery A idles at 0.15 A and B at 0.08 A; each energized output adds 0.45 A and each driven
    // motor 1.20 A. In the last case A feeds 14 outputs and drive 1: 15 + 14 x 45 + 120 = 765, and
    // B feeds 10 outputs and drive 0: 8 + 450 + 120 = 578.
    int32_t amps_a_x100, amps_b_x100;
    // The voltage sags with the load on its battery, from 13.6 V idle to 13.2 V at 7.65 A.
    uint32_t volts_a_x10, volts_b_x10;
    // Bit i stands for row i and is clear while its output is energized: rows 1 to 6 off clear the
    // low six bits, 0xFFFFC0.
    uint32_t clutches;  // engaged
  };
  // 7.33 ft/s over 0.5 ft a turn: 14.66 rev/s, 879.6 RPM; PWM 15 % + 8.5 % a rev/s.
  const Case cases[] = {
      {"nothing configured", {}, 0, false, false, 0, 0, 0, 0, 0, 15, 8, 136, 136, 0xFFFFFF},
      {"drive 0 at speed", {{50, 0, 0}, 733, 0, 0b001, 0}, 0, true, false, 8796, 8796, 0, 900, 0, 15, 128, 136, 135,
       0xFFFFFF},
      {"drive 0 configured, standing", {{50, 0, 0}, 0, 0, 0b001, 0}, 0, true, false, 0, 0, 0, 0, 0, 15, 8, 136, 136,
       0xFFFFFF},
      {"drive 1 at full duty", {{0, 0, 0}, 0, 0, 0b010, 0b010}, 0, false, true, 0, 0, 0, 0, 900, 135, 8, 135, 136,
       0xFFFFFF},
      {"rows 1 to 6 off", {}, 6, false, false, 0, 0, 0, 0, 0, 195, 98, 135, 136, 0xFFFFC0},
      // Outputs 0-3, 8-11, 16-19 and 22-23 and drive 1 on battery A, the others on B.
      {"drives 0 and 1 and all outputs", {{50, 100, 0}, 733, 0, 0b011, 0}, 24, true, true, 8796, 8796, 4398, 900,
       773, 765, 578, 132, 133, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh module for each case, so that no rows or drives carry over from the one before.
    LnmStateFixture fixture;
    fixture.command(c.vr);
    fixture.swath(c.rows_off);
    const LintrelModuleData decoded = fixture.report(kTestPeriodUs);
    const auto& part1 = decoded.data1();
    const auto& part2 = decoded.data2();
    // Asserted, not just expected, because the checks below index these blocks.
    ASSERT_EQ(part1.vr_status_size(), 1);
    ASSERT_EQ(part2.vr_status_size(), 2);
    EXPECT_EQ(part1.vr_status(0).device_found(), c.drive0_found);
    EXPECT_EQ(part1.vr_status(0).device_present(), c.drive0_found);
    EXPECT_EQ(part2.vr_status(0).device_found(), c.drive1_found);
    EXPECT_EQ(part1.vr_status(0).set_motor_speed_x10(), c.drive0_set_x10);
    EXPECT_EQ(part1.vr_status(0).actual_motor_speed_x10(), c.drive0_actual_x10);
    EXPECT_EQ(part2.vr_status(0).actual_motor_speed_x10(), c.drive1_actual_x10);
    EXPECT_EQ(part1.vr_status(0).pwm_control_percent_x10(), c.drive0_pwm_x10);
    EXPECT_EQ(part2.vr_status(0).pwm_control_percent_x10(), c.drive1_pwm_x10);
    // This is drive 2, which none of the cases configures.
    EXPECT_FALSE(part2.vr_status(1).device_found());
    EXPECT_EQ(part2.battery_a_amps_x100(), c.amps_a_x100);
    EXPECT_EQ(part2.battery_b_amps_x100(), c.amps_b_x100);
    EXPECT_EQ(part2.battery_a_volts_x10(), c.volts_a_x10);
    EXPECT_EQ(part2.battery_b_volts_x10(), c.volts_b_x10);
    EXPECT_EQ(part2.controller_12v_x10(), 124u);
    EXPECT_EQ(part2.protected_12v_x10(), 121u);
    EXPECT_EQ(part1.clutch_desired_state(), c.clutches);
    EXPECT_EQ(part1.clutch_actual_state(), c.clutches);
    EXPECT_TRUE(part1.flags().gps_stable());
    EXPECT_TRUE(part1.flags().radar_stable());
    // With no record to draw on, the module reports the commanded ground speed as both its own and
    // the GPS velocity.
    EXPECT_EQ(part1.lnm_velocity_x100(), c.vr.speed);
    EXPECT_EQ(part1.gps_velocity_x100(), c.vr.speed);
  }
}

// Each drive block counts the encoder pulses turned since the data messages
// the display last took, which it takes with each swath message: the counts
// it is handed add up to the pulses turned.
TEST(LnmSimStateTest, ASetSpeedIsReportedBackAsTheActualSpeedWithThePulsesTurnedSinceTheDisplayTookTheData) {
  LnmStateFixture fixture;
  // Configuration block 1: drive 0 has 100 pulses a revolution.
  std::vector<uint8_t> block(33, 0);
  RecordWriter(block).u16(0, 100).u8(32, 1);
  fixture.module.handle_packet(display_message(0x12, kTestModule, block));
  // 6 ft/s over 0.6 ft a turn: 10 rev/s from 0 on.
  fixture.command({{60, 0, 0}, 600, 0, 0b001, 0});
  const auto drive0 = [&fixture](uint64_t now_us) { return fixture.report(now_us).data1().vr_status(0); };
  // A swath message goes out at now_us (with what else is due then).
  const auto take = [&fixture](uint64_t now_us) {
    // An empty swath record is enough to send the message. Unlike a record for the second data
    // message, it does not end the module's own reports, which the later counts rely on.
    fixture.module.queue_swath_data(now_us, {});
    bool swath = false;
    while (const auto packet = next_of(fixture.module, now_us))
      swath = swath || (Comm::incab_id(*packet) & 0xFFFF) == 0xF001;
    EXPECT_TRUE(swath) << "the swath message at " << now_us;
  };
  // 0.1 s at 10 rev/s is one turn, 100 pulses.
  const auto first = drive0(kTestPeriodUs);
  EXPECT_EQ(first.set_motor_speed_x10(), 6000u);
  EXPECT_EQ(first.actual_motor_speed_x10(), 6000u);
  EXPECT_EQ(first.motor_rev_count(), 100u) << "one revolution";
  EXPECT_EQ(drive0(2 * kTestPeriodUs).motor_rev_count(), 200u) << "nothing taken yet: the count goes on";
  // One microsecond after the report, so that the data message has gone out before the swath
  // message that takes it.
  take(2 * kTestPeriodUs + 1);
  EXPECT_EQ(drive0(22 * kTestPeriodUs).motor_rev_count(), 2000u) << "20 revolutions since the data taken";
  take(22 * kTestPeriodUs + 1);
  // No data message went out between these two swath messages. The second must neither restart the
  // count nor lose pulses, so 0.1 s later it reads 100.
  take(22 * kTestPeriodUs + 2);
  EXPECT_EQ(drive0(23 * kTestPeriodUs).motor_rev_count(), 100u) << "a swath message without new data takes nothing";
  fixture.command({{60, 0, 0}, 0, 0, 0b001, 0});
  // Takes the 100 pulses reported at 2.3 s. Without this they would still be in the count, and the
  // stopped drive would report them.
  take(23 * kTestPeriodUs + 1);
  const auto stopped = drive0(40 * kTestPeriodUs);
  // At zero the decoded fields are absent, not present with the value 0.
  EXPECT_FALSE(stopped.has_actual_motor_speed_x10());
  EXPECT_FALSE(stopped.has_motor_rev_count()) << "no pulses while it stands";
}

TEST(LnmSimStateTest, TheCurrentRisesWithEachOutputSwitchedOn) {
  LnmStateFixture fixture;
  fixture.command({});
  uint64_t now = kTestPeriodUs;
  int previous = fixture.total_amps_x100(now);
  // Each pass energizes one output more and adds 0.45 A. The commanded travel stays 0, so no row
  // reaches its change 10 ft ahead and the steps stay even.
  for (int off = 1; off <= 24; ++off) {
    SCOPED_TRACE(off);
    fixture.swath(off);
    now += kTestPeriodUs;
    const int amps = fixture.total_amps_x100(now);
    EXPECT_EQ(amps, previous + 45);
    previous = amps;
  }
  // Speed 0 with the full-duty bits set still drives the motors, at 1.20 A each. The 24 outputs
  // stay energized from the last swath command.
  fixture.command({{50, 50, 50}, 0, 0, 0b111, 0b111});
  now += kTestPeriodUs;
  EXPECT_EQ(fixture.total_amps_x100(now), previous + 3 * 120) << "three motors at full duty";
}

TEST(LnmSimStateTest, ARowChangesOnceTheDistanceToItsChangeIsTravelled) {
  LnmStateFixture fixture;
  fixture.command({});
  fixture.swath(24, 10);  // off, planting 1 ft ahead
  EXPECT_EQ(fixture.report(kTestPeriodUs).data1().clutch_actual_state(), 0u);
  // Travel adds up over the commands: 60 hundredths of a foot fall short of the 1 ft to the
  // change, and the 40 of the next command reach it.
  fixture.command({{0, 0, 0}, 500, 60, 0, 0});  // 0.6 ft
  EXPECT_EQ(fixture.report(2 * kTestPeriodUs).data1().clutch_actual_state(), 0u);
  fixture.command({{0, 0, 0}, 500, 40, 0, 0});  // 1 ft in all
  EXPECT_EQ(fixture.report(3 * kTestPeriodUs).data1().clutch_actual_state(), 0xFFFFFFu);
  // One byte less than the 48 of a full command, so it must be ignored. Were its zero words taken,
  // they would switch every row off, as the full command below does.
  fixture.module.handle_packet(display_message(kTestSwathKey, kTestModule, std::vector<uint8_t>(47, 0)));
  EXPECT_EQ(fixture.report(4 * kTestPeriodUs).data1().clutch_actual_state(), 0xFFFFFFu) << "a short command";
  fixture.swath(0, 0);  // planting, the change now
  EXPECT_EQ(fixture.report(5 * kTestPeriodUs).data1().clutch_actual_state(), 0u);
}

TEST(LnmSimStateTest, OutputsBeyondTheSectionsItServesStayOff) {
  LnmStateFixture fixture;
  // Built for 16 sections instead of the fixture's 24; the command still carries 24 words.
  Comm::LnmSimPeriph module(0, 16, fixture.version);
  module.set_own_reports(true);
  module.handle_packet(display_message(0x00, kTestModule));
  next_of(module, 0);
  // Every word 0: each row planting, its change now.
  module.handle_packet(display_message(kTestSwathKey, kTestModule, std::vector<uint8_t>(48, 0)));
  // The first message due is the one with the clutch states, so it is decoded without looking at
  // its key.
  const auto velocity = next_of(module, kTestPeriodUs);
  ASSERT_TRUE(velocity);
  LintrelModuleData decoded;
  ASSERT_TRUE(build_lintrel_data1(0, kTestPeriodUs, data_of(*velocity), decoded));
  // Rows 0 to 15 change to off and clear their bits, while bits 16 to 23 stay set because those
  // outputs are never energized.
  EXPECT_EQ(decoded.data1().clutch_actual_state(), 0xFF0000u);
}

TEST(LnmSimStateTest, GravityReadsOnTheMountingsAxisAndSpeedChangesAsForwardAcceleration) {
  struct Case {
    int orientation;
    int32_t y_x100, z_x100;
  };
  // Gravity is 32.17 ft/s², read as 3217 on one axis: up or down the z axis or along y, depending
  // on the mounting.
  const Case cases[] = {{0, 0, 3217}, {3, 0, 3217}, {6, 0, -3217}, {8, 0, -3217}, {10, 3217, 0}, {12, 3217, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    LnmStateFixture fixture;
    fixture.module.state().set_orientation(c.orientation);
    fixture.command({});
    const auto standing = fixture.report(kTestPeriodUs).data1();
    EXPECT_EQ(standing.y_acceleration_x100(), c.y_x100);
    EXPECT_EQ(standing.z_acceleration_x100(), c.z_x100);
    // A steady speed leaves the field out instead of reporting 0.
    EXPECT_FALSE(standing.has_forward_accel_x100());
    EXPECT_FALSE(standing.flags().accel_decel());
  }
  LnmStateFixture fixture;
  // A command takes the time of the module's latest poll.
  fixture.report(100'000);
  fixture.command({});
  // This poll sets the time of the next command to 0.6 s, 0.5 s after the one before, which is the
  // interval the acceleration is worked out over.
  fixture.report(600'000);
  fixture.command({{0, 0, 0}, 200, 0, 0, 0});  // 0 to 2 ft/s in 0.5 s: 4 ft/s²
  const auto speeding = fixture.report(700'000).data1();
  EXPECT_EQ(speeding.forward_accel_x100(), 400);
  EXPECT_EQ(speeding.x_acceleration_x100(), 400);
  EXPECT_TRUE(speeding.flags().accel_decel());
  EXPECT_TRUE(speeding.flags().allow_early_start());
  // Again 0.5 s after the last command, so going from 2 ft/s to 0 gives -4 ft/s².
  fixture.report(1'100'000);
  fixture.command({});
  const auto braking = fixture.report(1'200'000).data1();
  EXPECT_EQ(braking.forward_accel_x100(), -400);
  EXPECT_FALSE(braking.flags().accel_decel());
  EXPECT_FALSE(braking.flags().allow_early_start());
}

TEST(LnmSimStateTest, TheHeightRisesWhileLiftedAndFallsOnceLowered) {
  LnmStateFixture fixture;
  fixture.command({});
  // The height starts at 500 and moves by 2000 a second: one second of lifting gives 2500.
  EXPECT_EQ(fixture.report(kTestPeriodUs).data2().height_value_x100(), 500u);
  fixture.module.state().set_lifted(true);
  const auto rising = fixture.report(kTestPeriodUs + 1'000'000);
  EXPECT_EQ(rising.data2().height_value_x100(), 2500u);
  EXPECT_TRUE(rising.data1().flags().lifted());
  // Eight more seconds at that rate would pass 9500, where the height is held.
  EXPECT_EQ(fixture.report(kTestPeriodUs + 9'000'000).data2().height_value_x100(), 9500u) << "held at the top";
  fixture.module.state().set_lifted(false);
  // The fall starts from the held 9500 at the latest poll, 9.1 s; two seconds later it is 9500 -
  // 4000 = 5500.
  EXPECT_EQ(fixture.report(kTestPeriodUs + 11'000'000).data2().height_value_x100(), 5500u);
}

// The data of every packet of the key the module hands out up to now_us.
std::vector<std::vector<uint8_t>> messages_of(Comm::LnmSimPeriph& module, uint32_t key, uint64_t now_us) {
  std::vector<std::vector<uint8_t>> found;
  // Packets of other keys are taken and dropped, so one call cannot be followed by another for a
  // second key at the same time.
  while (const auto packet = next_of(module, now_us)) {
    if ((Comm::incab_id(*packet) & 0xFFFF) == key) found.push_back(data_of(*packet));
  }
  return found;
}

constexpr uint32_t kTestEventsKey = 0xF005;
constexpr uint32_t kTestControlKey = 0xF000;

TEST(LnmSimStateTest, ReportsItsEventsEverySecondFromASecondAfterTheReset) {
  // The ten bytes hold 80 bits, lowest bit first. Event 714 is bit 14, so byte 1, bit 6: 0x40;
  // event 779 is bit 79, the top bit of byte 9: 0x80.
  const struct {
    int code;
    std::vector<uint8_t> words;  // bit n for event 700 + n
  } cases[] = {
      {0, std::vector<uint8_t>(10, 0)},
      {703, {0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {714, {0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}},
      {779, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {780, std::vector<uint8_t>(10, 0)},  // beyond the message's 80 events
      {699, std::vector<uint8_t>(10, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    LnmStateFixture fixture;
    fixture.module.state().set_reported_event(c.code);
    // Also clears the data messages sent during the first second, one microsecond before the
    // events are due.
    EXPECT_TRUE(messages_of(fixture.module, kTestEventsKey, 999'999).empty());
    const auto first = messages_of(fixture.module, kTestEventsKey, 1'000'000);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], c.words);
    EXPECT_TRUE(messages_of(fixture.module, kTestEventsKey, 1'999'999).empty());
    EXPECT_EQ(messages_of(fixture.module, kTestEventsKey, 2'000'000).size(), 1u);
  }
}

TEST(LnmSimStateTest, TheControlMessageReportsTheSerialDrivesWiredToIt) {
  const struct {
    bool first, second;
    uint8_t status;  // bit 0 serial drive 0 present, bit 1 serial drive 1
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << c.second);
    LnmStateFixture fixture;
    fixture.module.state().set_serial_drive(0, c.first);
    fixture.module.state().set_serial_drive(1, c.second);
    // Set in every case, so that a third drive leaking into the status byte would break even the
    // case that expects 0.
    fixture.module.state().set_serial_drive(2, true);  // the module has two serial outputs only
    const auto control = messages_of(fixture.module, kTestControlKey, kTestPeriodUs);
    // The size is asserted first, as the next line indexes the message.
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0][Comm::lnm_control::kStatus], c.status);
  }
}

}  // namespace
