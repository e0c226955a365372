// The simulated Lintrel module: its version, EEPROM answers, swath data and
// the two data messages, read back by the Lintrel driver's decoders.
#include "comm/sim/lnm_sim_periph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/firmware/image_layout.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kLnmTestResetKey = 0x00;
constexpr uint32_t kLnmTestGetEepromKey = 0x13;

TEST(SimImageVersionTest, AMissingOrBadImageStaysZeroAndIsReadAgainLater) {
  TempDir dir;
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
  version.load();
  EXPECT_EQ(version.version(), Comm::ImageVersion{});

  write_file_text(dir.file("lnm.hex"), ":00000001FE\n:0000");
  version.load();
  EXPECT_EQ(version.version(), Comm::ImageVersion{});

  sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 3, 1, 4);
  version.load();
  EXPECT_EQ(version.version().major, 3);
  EXPECT_EQ(version.version().minor, 1);
  EXPECT_EQ(version.version().patch, 4);
  EXPECT_NE(version.version().crc, 0);

  sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 9, 9, 9);
  version.load();
  EXPECT_EQ(version.version().major, 3);  // read once it is known
}

struct LnmSimFixture {
  LnmSimFixture() { sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 2, 5, 7); }
  TempDir dir;
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
};

TEST(LnmSimPeriphTest, AnswersResetsAndEepromReadsAddressedToItOnly) {
  LnmSimFixture fixture;
  Comm::LnmSimPeriph module(1, 30, fixture.version);
  ASSERT_EQ(module.address(), 5);
  const auto version = fixture.version.bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    uint32_t answer_pgn;  // 0: no answer
    std::vector<uint8_t> answer;
  };
  std::vector<uint8_t> eeprom(33, 0);
  eeprom[32] = 0x42;
  const Case cases[] = {
      {"reset", display_message(kLnmTestResetKey, 5), 0x0200, {version.begin(), version.end()}},
      {"reset of another module", display_message(kLnmTestResetKey, 4), 0, {}},
      {"EEPROM read", display_message(kLnmTestGetEepromKey, 5, {0x42, 7}), 0x1400, eeprom},
      {"EEPROM read of another module", display_message(kLnmTestGetEepromKey, 4, {0x42}), 0, {}},
      {"EEPROM read without its address byte", display_message(kLnmTestGetEepromKey, 5), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    module.handle_packet(c.packet);
    const auto answer = next_of(module, 0);
    ASSERT_EQ(answer.has_value(), c.answer_pgn != 0);
    if (!answer) continue;
    const uint32_t id = Comm::incab_id(*answer);
    EXPECT_EQ(id & 0xFFFF, c.answer_pgn);
    EXPECT_EQ(Comm::data_page(id), 0);
    EXPECT_EQ(Comm::incab_src_addr(id), 5);
    EXPECT_EQ(data_of(*answer), c.answer);
  }
  EXPECT_NE(version[0], 0);
}

TEST(LnmSimPeriphTest, SwathDataCoversTheModulesOwnSections) {
  LnmSimFixture fixture;
  struct Case {
    int index, total_sections;
    std::vector<uint8_t> expected;
  };
  // Rows 24, 26 and 29 planting; row 0 too.
  veltrin::protobuf::SystemLocationData location;
  location.set_swath_physical_planting((1ull << 24) | (1ull << 26) | (1ull << 29) | 1ull);
  location.add_vr_serial_drive();
  std::vector<uint8_t> second(24, 0);
  const uint8_t planting[6] = {3, 7, 3, 7, 7, 3};
  std::copy(planting, planting + 6, second.begin());
  std::vector<uint8_t> first(24, 7);
  first[0] = 3;
  const Case cases[] = {{1, 30, second}, {0, 30, first}, {1, 20, std::vector<uint8_t>(24, 0)},
                        {3, 100, std::vector<uint8_t>(24, 7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Comm::LnmSimPeriph module(c.index, c.total_sections, fixture.version);
    module.queue_swath_data(100, location);
    EXPECT_FALSE(next_of(module, 99));
    const auto packet = next_of(module, 100);
    ASSERT_TRUE(packet);
    EXPECT_EQ(Comm::incab_id(*packet) & 0x0400FFFF, 0x0400F001u);
    EXPECT_EQ(data_of(*packet), c.expected);
  }
}

veltrin::protobuf::LintrelModuleData_VRStatus lnm_test_drive(int index, int base) {
  veltrin::protobuf::LintrelModuleData_VRStatus drive;
  drive.set_vr_drive_index(index);
  drive.set_device_type(5);
  drive.set_device_found(true);
  drive.set_device_present(true);
  drive.set_motor_stability_x100(base + 1);
  drive.set_avg_motor_follow_error(-(base + 2));
  drive.set_abs_motor_follow_error_d10(base + 3);
  drive.set_pwm_control_percent_x10(1000 + base);
  drive.set_actual_motor_speed_x10(2000 + base);
  drive.set_set_motor_speed_x10(3000 + base);
  drive.set_oil_pressure_x10(4000 + base);
  drive.set_rps_error_x100(-1234 - base);
  drive.set_motor_rev_count(60000 + base);
  return drive;
}

TEST(LnmSimPeriphTest, DataMessagesReadBackAsTheRecordedData) {
  LnmSimFixture fixture;
  Comm::LnmSimPeriph module(1, 30, fixture.version);

  veltrin::protobuf::LintrelModuleData recorded1;
  recorded1.set_lnm_index(1);
  auto& part1 = *recorded1.mutable_data1();
  part1.set_monotonic_time_usec(500);
  *part1.add_vr_status() = lnm_test_drive(0, 10);
  auto& flags = *part1.mutable_flags();
  flags.set_gps_stable(true);
  flags.set_lnm_speed_source(2);
  flags.set_lifted(true);
  flags.set_allow_early_start(true);
  flags.set_accel_decel(true);
  part1.set_lnm_velocity_x100(1234);
  part1.set_gps_velocity_x100(1235);
  part1.set_radar_velocity_x100(1236);
  part1.set_x_acceleration_x100(-100);
  part1.set_y_acceleration_x100(200);
  part1.set_z_acceleration_x100(-3000);
  part1.set_forward_accel_x100(-250);
  part1.set_baseline_accel_x100(40);
  part1.set_stop_vrd_accel_speed_x100(77);
  part1.set_dist_to_vr_event_x100(501);
  part1.set_dist_to_swath_event_x100(502);
  part1.set_clutch_desired_state(0xABCDEF);
  part1.set_clutch_actual_state(0x123456);
  part1.set_oil_temp(88);

  veltrin::protobuf::LintrelModuleData recorded2;
  recorded2.set_lnm_index(1);
  auto& part2 = *recorded2.mutable_data2();
  part2.set_monotonic_time_usec(600);
  *part2.add_vr_status() = lnm_test_drive(1, 20);
  *part2.add_vr_status() = lnm_test_drive(2, 30);
  part2.set_controller_12v_x10(121);
  part2.set_protected_12v_x10(122);
  part2.set_aux_harness_gnd_x10(3);
  part2.set_battery_a_volts_x10(124);
  part2.set_battery_b_volts_x10(125);
  part2.set_battery_a_amps_x100(-1500);
  part2.set_battery_b_amps_x100(1500);
  part2.set_gyro_x_x100(-9000);
  part2.set_gyro_z_x100(9000);
  part2.set_height_value_x100(4321);

  module.queue_data_part1(500, part1);
  module.queue_data_part2(600, part2);
  const auto first = next_of(module, 600);
  const auto second = next_of(module, 600);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Comm::incab_id(*first) & 0x0400FFFF, 0x0400F004u);
  EXPECT_EQ(Comm::incab_id(*second) & 0x0400FFFF, 0x0400F000u);
  const std::vector<uint8_t> data1 = data_of(*first);
  const std::vector<uint8_t> data2 = data_of(*second);
  EXPECT_EQ(data1[46], 1);  // module index
  EXPECT_EQ(data2[46], 0);  // no serial drives reported yet

  veltrin::protobuf::LintrelModuleData decoded1;
  veltrin::protobuf::LintrelModuleData decoded2;
  ASSERT_TRUE(build_lintrel_data1(1, 500, data1, decoded1));
  ASSERT_TRUE(build_lintrel_data2(1, 600, data2, decoded2));
  EXPECT_EQ(decoded1.DebugString(), recorded1.DebugString());
  EXPECT_EQ(decoded2.DebugString(), recorded2.DebugString());
}

// Recorded values come from a file: the extremes wrap into their fields.
TEST(LnmSimPeriphTest, ExtremeRecordedValuesWrapIntoTheirFields) {
  LnmSimFixture fixture;
  Comm::LnmSimPeriph module(0, 20, fixture.version);
  veltrin::protobuf::LintrelModuleData recorded;
  auto& part1 = *recorded.mutable_data1();
  auto& drive = *part1.add_vr_status();
  drive.set_avg_motor_follow_error(INT32_MAX);
  drive.set_rps_error_x100(INT32_MAX);
  part1.set_x_acceleration_x100(INT32_MAX);
  auto& part2 = *recorded.mutable_data2();
  part2.set_gyro_x_x100(INT32_MAX);
  part2.set_battery_a_amps_x100(INT32_MAX);
  module.queue_data_part1(0, part1);
  module.queue_data_part2(0, part2);
  const auto first = next_of(module, 0);
  const auto second = next_of(module, 0);
  ASSERT_TRUE(first && second);
  veltrin::protobuf::LintrelModuleData decoded1;
  veltrin::protobuf::LintrelModuleData decoded2;
  ASSERT_TRUE(build_lintrel_data1(0, 0, data_of(*first), decoded1));
  ASSERT_TRUE(build_lintrel_data2(0, 0, data_of(*second), decoded2));
  // 0x7FFFFFFF + offset keeps the low 16 bits of offset - 1.
  EXPECT_EQ(decoded1.data1().x_acceleration_x100(), -1);
  EXPECT_EQ(decoded2.data2().gyro_x_x100(), -1);
  EXPECT_EQ(decoded2.data2().battery_a_amps_x100(), -1);
}

TEST(LnmSimPeriphTest, TheSerialDriveCountOfTheLastLocationShowsInTheControlMessage) {
  LnmSimFixture fixture;
  Comm::LnmSimPeriph module(0, 24, fixture.version);
  veltrin::protobuf::SystemLocationData location;
  const veltrin::protobuf::LintrelModuleData_LNMDataPart2 part2;
  for (const uint8_t expected : {0x01, 0x03, 0x03, 0x00}) {
    SCOPED_TRACE(static_cast<int>(expected));
    if (expected == 0) location.clear_vr_serial_drive(); else location.add_vr_serial_drive();
    module.queue_swath_data(0, location);
    module.queue_data_part2(0, part2);
    next_of(module, 0);
    const auto control = next_of(module, 0);
    ASSERT_TRUE(control);
    EXPECT_EQ(data_of(*control)[46], expected);
  }
}

}  // namespace
