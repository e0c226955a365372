// Messages built from single module messages: Lintrel data and motion
// samples, control-module forces, and the row-module driver's messages.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/control_module_messages.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/record_bytes.h"

using namespace veltrin::protobuf;

namespace {

// A drive block at offset: flags, follow error at its offset, speed error at its offset.
void neutral_block(RecordBytes& bytes, std::size_t offset) { bytes.u8(offset + 2, 127).u16(offset + 12, 5000); }

}  // namespace

TEST(LintrelMessagesTest, Data1NeutralValuesLeaveFieldsAbsent) {
  RecordBytes bytes(48);
  bytes.u8(6, 0x2D);  // GPS stable, speed source 3, lifted
  // Accelerations are sent with 3500 added: 3501 reads 1 and 3499 reads -1. Exactly 3500 means
  // zero, and that field is left out of the message.
  bytes.u16(11, 3500).u16(13, 3501).u16(15, 3499);
  // 0x8DAC is 0x8000 | 3500: the top bit is the accel/decel flag, which must be masked off before
  // 3500 is subtracted.
  bytes.u16(17, 0x8DAC);  // accel/decel set, forward 3500
  bytes.u16(19, 3500);
  // The three bytes join low byte first into 0x030201.
  bytes.u8(23, 0x01).u8(24, 0x02).u8(25, 0x03);  // clutch desired
  neutral_block(bytes, 30);
  // In binary 11011: the type, 101, sits in the three middle bits between the two single flags.
  bytes.u8(30, 0x1B);  // found, type 5, present
  LintrelModuleData message;
  ASSERT_TRUE(build_lintrel_data1(2, 9000, bytes.span(), message));
  EXPECT_EQ(message.lnm_index(), 2);
  EXPECT_FALSE(message.has_data2());
  const auto& data = message.data1();
  EXPECT_EQ(data.monotonic_time_usec(), 9000u);
  EXPECT_FALSE(data.has_x_acceleration_x100());
  EXPECT_EQ(data.y_acceleration_x100(), 1);
  EXPECT_EQ(data.z_acceleration_x100(), -1);
  EXPECT_FALSE(data.has_forward_accel_x100());
  EXPECT_FALSE(data.has_baseline_accel_x100());
  EXPECT_TRUE(data.flags().accel_decel());
  EXPECT_TRUE(data.flags().gps_stable());
  EXPECT_FALSE(data.flags().has_radar_stable());
  EXPECT_EQ(data.flags().lnm_speed_source(), 3u);
  EXPECT_TRUE(data.flags().lifted());
  EXPECT_EQ(data.clutch_desired_state(), 0x030201u);
  EXPECT_FALSE(data.has_clutch_actual_state());
  // The first data message carries drive 0 only; drives 1 and 2 come in the second.
  ASSERT_EQ(data.vr_status_size(), 1);
  const auto& drive = data.vr_status(0);
  EXPECT_EQ(drive.vr_drive_index(), 0);
  EXPECT_TRUE(drive.device_found());
  EXPECT_EQ(drive.device_type(), 5u);
  EXPECT_TRUE(drive.device_present());
  EXPECT_FALSE(drive.has_avg_motor_follow_error());
  EXPECT_FALSE(drive.has_rps_error_x100());
}

TEST(LintrelMessagesTest, Data2HoldsTwoDrivesEvenWhenEmpty) {
  RecordBytes bytes(48);
  // Currents are centred on 2000 and gyro rates on 10000, so 1999 reads -1 and 12345 reads 2345.
  // Height and the protected supply have no offset. Byte 47 is the last one used, hence the length
  // of 48.
  bytes.u16(4, 2000).u16(6, 1999).u16(8, 10000).u16(10, 12345).u16(44, 77).u8(47, 125);
  // The follow error is centred on 127 and the speed error on 5000: 128 - 127 = 1 and 4999 - 5000
  // = -1.
  bytes.u8(12 + 2, 128).u16(12 + 12, 4999);  // drive 1: follow error +1, speed error -1
  LintrelModuleData message;
  ASSERT_TRUE(build_lintrel_data2(0, 1, bytes.span(), message));
  const auto& data = message.data2();
  EXPECT_FALSE(message.has_data1());
  EXPECT_FALSE(data.has_battery_a_amps_x100());
  EXPECT_EQ(data.battery_b_amps_x100(), -1);
  EXPECT_FALSE(data.has_gyro_x_x100());
  EXPECT_EQ(data.gyro_z_x100(), 2345);
  EXPECT_EQ(data.height_value_x100(), 77u);
  EXPECT_EQ(data.protected_12v_x10(), 125u);
  // Both drives are listed even if their bytes were not set. Zero bytes are not neutral: for drive
  // 2 they read 0 - 127 = -127 and 0 - 5000 = -5000.
  ASSERT_EQ(data.vr_status_size(), 2);
  EXPECT_EQ(data.vr_status(0).vr_drive_index(), 1);
  EXPECT_EQ(data.vr_status(0).avg_motor_follow_error(), 1);
  EXPECT_EQ(data.vr_status(0).rps_error_x100(), -1);
  EXPECT_EQ(data.vr_status(1).vr_drive_index(), 2);
  EXPECT_EQ(data.vr_status(1).avg_motor_follow_error(), -127);  // byte 0
  EXPECT_EQ(data.vr_status(1).rps_error_x100(), -5000);
}

TEST(LintrelMessagesTest, ShortMessagesBuildNothing) {
  // One byte short of the 48 needed.
  const std::vector<uint8_t> short_message(47, 0x55);
  LintrelModuleData message;
  EXPECT_FALSE(build_lintrel_data1(0, 1, short_message, message));
  EXPECT_FALSE(build_lintrel_data2(0, 1, short_message, message));
  EXPECT_FALSE(build_lintrel_data1(0, 1, {}, message));
  // A refused build must leave the message untouched: a time of 1 stored before the length check
  // would already give it a size.
  EXPECT_EQ(message.ByteSizeLong(), 0u);
}

TEST(LintrelMessagesTest, AccelAndGyroOnlyFromTheFirstModule) {
  const RecordBytes bytes =
      std::move(RecordBytes(10).u16(0, 3500).u16(2, 3400).u16(4, 3600).u16(6, 10000).u16(8, 9000));
  AccelAndGyroData sample;
  ASSERT_TRUE(build_lintrel_accel_gyro(0, 55, bytes.span(), sample));
  EXPECT_FALSE(sample.has_acceleration_x_x100());
  EXPECT_EQ(sample.acceleration_y_x100(), -100);
  EXPECT_EQ(sample.acceleration_z_x100(), 100);
  EXPECT_FALSE(sample.has_gyro_x_x100());
  EXPECT_EQ(sample.gyro_z_x100(), -1000);
  // This field belongs to the row modules and is filled by build_srm_gyro_sample.
  EXPECT_FALSE(sample.has_srm_gyro_yaw_x100());
  AccelAndGyroData other;
  // The same bytes are refused for module index 1, so the samples come from one source only.
  EXPECT_FALSE(build_lintrel_accel_gyro(1, 55, bytes.span(), other));
  // Five 16-bit values need 10 bytes; 9 cut the last one in half.
  EXPECT_FALSE(build_lintrel_accel_gyro(0, 55, bytes.span().first(9), other));
}

TEST(ControlModuleMessagesTest, LiftForceFields) {
  // The applied force fills the top 13 bits, where 8191 is the largest value, and the commanded
  // force starts at bit 6. The low six bits are set to ones to prove that they leak into neither.
  const uint32_t word = (8191u << 19) | (5u << 6) | 0x3Fu;
  const RecordBytes bytes = std::move(RecordBytes(6).u32(0, word).u16(4, 0));
  LiftForceData message;
  ASSERT_TRUE(build_lift_force(12, bytes.span(), message));
  EXPECT_EQ(message.commanded_lift_force(), 5u);
  EXPECT_EQ(message.applied_down_force(), 8191u);
  EXPECT_FALSE(message.has_supply_pressure());
  // Only the low six bits are set, so both forces are zero and left out, while the pressure of 300
  // is present.
  const RecordBytes empty = std::move(RecordBytes(6).u32(0, 0x3F).u16(4, 300));
  LiftForceData only_time;
  ASSERT_TRUE(build_lift_force(13, empty.span(), only_time));
  EXPECT_FALSE(only_time.has_commanded_lift_force());
  EXPECT_FALSE(only_time.has_applied_down_force());
  EXPECT_EQ(only_time.supply_pressure(), 300u);
  EXPECT_FALSE(build_lift_force(1, bytes.span().first(5), only_time));
}

TEST(ControlModuleMessagesTest, WeightManagementSteps) {
  // Each byte counts steps of 50 from 20: 0 gives -1000, 255 gives 235 * 50 = 11750 and 20 gives
  // zero, which is left out. The bytes come in pairs, actual then target.
  const std::vector<uint8_t> wheels = {20, 0, 255, 21, 19, 20, 20, 40};
  WeightManagementData_WheelForceData wheel;
  ASSERT_TRUE(build_wheel_force(wheels, wheel));
  EXPECT_FALSE(wheel.has_left_wing_weight_actual());
  EXPECT_EQ(wheel.left_wing_weight_target(), -1000);
  EXPECT_EQ(wheel.right_wing_weight_actual(), 11750);
  EXPECT_EQ(wheel.right_wing_weight_target(), 50);
  EXPECT_EQ(wheel.left_center_weight_actual(), -50);
  EXPECT_EQ(wheel.right_center_weight_target(), 1000);
  EXPECT_FALSE(build_wheel_force(std::span<const uint8_t>(wheels).first(7), wheel));

  // These are centred on 120, with steps of 100 for the wings and 50 for the hitch: (0 - 120) *
  // 100 = -12000 and (255 - 120) * 50 = 6750.
  const std::vector<uint8_t> forces = {120, 0, 255};
  WeightManagementData_WeightManagementAppliedForceData applied;
  ASSERT_TRUE(build_applied_force(forces, applied));
  EXPECT_FALSE(applied.has_left_wing_applied_force());
  EXPECT_EQ(applied.right_wing_applied_force(), -12000);
  EXPECT_EQ(applied.hitch_cylinder_force(), 6750);
  EXPECT_FALSE(build_applied_force(std::span<const uint8_t>(forces).first(2), applied));
}

TEST(RowModuleMessagesTest, LiveSeedSkipsEmptyPlaces) {
  // Three times of 10 bits start at bits 0, 10 and 20, their characterizations at bits 32, 36 and
  // 40, then the nominal time at 44 and the nominal distance at 54. The second characterization is
  // 0, which marks an empty place, so its time of 200 is skipped.
  const uint64_t v =
      100ull | 200ull << 10 | 300ull << 20 | 1ull << 32 | 0ull << 36 | 9ull << 40 | 500ull << 44 | 144ull << 54;
  const RecordBytes bytes = std::move(RecordBytes(8).u64(0, v));
  LiveSeedData message;
  ASSERT_TRUE(build_live_seed(77, 6, bytes.span(), message));
  EXPECT_EQ(message.planter_row(), 6u);
  EXPECT_EQ(message.nominal_seed_time_ms(), 500u);
  EXPECT_EQ(message.nominal_seed_distance_inches_x4(), 144u);
  ASSERT_EQ(message.seed_size(), 2);
  EXPECT_EQ(message.seed(0).time_since_last_seed(), 100u);
  // A characterization of 1 equals the field's default, so it is left unset and the getter still
  // returns 1.
  EXPECT_FALSE(message.seed(0).has_characterization());
  EXPECT_EQ(message.seed(0).characterization(), 1u);
  EXPECT_EQ(message.seed(1).time_since_last_seed(), 300u);
  EXPECT_EQ(message.seed(1).characterization(), 9u);

  LiveSeedData empty;
  ASSERT_TRUE(build_live_seed(1, 0, RecordBytes(8).span(), empty));
  EXPECT_EQ(empty.seed_size(), 0);
  // Zero is stored explicitly here, unlike the fields that are left out when zero.
  EXPECT_TRUE(empty.has_nominal_seed_time_ms());
  EXPECT_FALSE(build_live_seed(1, 0, RecordBytes(7).span(), empty));
}

TEST(RowModuleMessagesTest, FlowReducerAndBlowerOnlyFromTheCentralModule) {
  // The order of the calls matters: u8(4, 7) comes last and replaces the low byte of 65535,
  // turning 0xFFFF into 0xFF07 = 65287.
  const RecordBytes status = std::move(RecordBytes(8).u16(0, 0x0FFF).u16(2, 32768).u16(4, 65535).u16(6, 1).u8(4, 7));
  FlowReducerData reducer;
  ASSERT_TRUE(build_flow_reducer(0, true, 10, status.span(), reducer));
  // 0x0FFF reads 315. On the same linear scale 64 is about 4.9, so the 5 expected further down
  // needs rounding, not truncation.
  EXPECT_EQ(reducer.voltage_supply_x100(), 315u);
  EXPECT_EQ(reducer.position(), 32768u);
  EXPECT_EQ(reducer.pressure_a(), 65287u);  // byte 4 carries the blower flags in the other message
  EXPECT_EQ(reducer.pressure_b(), 1u);
  // The three refusals change one thing each: the module index, the flag, and the length of 7
  // instead of 8 bytes.
  EXPECT_FALSE(build_flow_reducer(1, true, 10, status.span(), reducer));
  EXPECT_FALSE(build_flow_reducer(0, false, 10, status.span(), reducer));
  EXPECT_FALSE(build_flow_reducer(0, true, 10, status.span().first(7), reducer));

  BlowerControlData blower;
  ASSERT_TRUE(build_blower_control(0, true, 10, status.span(), blower));
  // Byte 4 holds 7, three set bits, one for each fan flag.
  EXPECT_TRUE(blower.fan_inhibit() && blower.fan_fault() && blower.fan_open());
  // Five bytes are enough here, since the flags in byte 4 are the last thing read; the flow
  // reducer needs eight.
  const RecordBytes quiet = std::move(RecordBytes(5).u16(0, 64));
  BlowerControlData calm;
  ASSERT_TRUE(build_blower_control(0, true, 10, quiet.span(), calm));
  EXPECT_EQ(calm.voltage_supply_x100(), 5u);
  EXPECT_FALSE(calm.has_fan_inhibit() || calm.has_fan_fault() || calm.has_fan_open());
  EXPECT_FALSE(build_blower_control(3, true, 10, quiet.span(), calm));
}

TEST(RowModuleMessagesTest, GyroYawOfAuxDataKinds) {
  struct Case {
    uint8_t kind_byte;
    bool yaw;
  };
  const Case cases[] = {{0x00, true}, {0xF4, true}, {0x01, false}, {0x0C, false}};
  for (const Case& c : cases) {
    // 0xFF38 is 65336, which as a signed 16-bit value is 65336 - 65536 = -200.
    const RecordBytes bytes = std::move(RecordBytes(8).u16(0, 0xFF38).u8(2, c.kind_byte));
    int16_t yaw = 0;
    EXPECT_EQ(gyro_yaw_of_aux_data(bytes.span(), &yaw), c.yaw) << int{c.kind_byte};
    // The output is checked only after a true result; a caller must not rely on it otherwise.
    if (c.yaw) {
      EXPECT_EQ(yaw, -200);
    }
  }
  // Two bytes hold the yaw but not the kind byte at offset 2. The null pointer shows that nothing
  // is written on refusal.
  EXPECT_FALSE(gyro_yaw_of_aux_data(RecordBytes(2).span(), nullptr));
  AccelAndGyroData sample;
  build_srm_gyro_sample(31, -200, sample);
  EXPECT_EQ(sample.srm_gyro_yaw_x100(), -200);
  EXPECT_FALSE(sample.has_acceleration_x_x100());
}

TEST(RowModuleMessagesTest, HighSpeedAuxReadsFiveTwelveBitValues) {
  HighSpeedAuxData all_ones;
  // With all bits set, each field must stop at its own width: 15 for the 4-bit type and 4095 for
  // each reading.
  ASSERT_TRUE(build_high_speed_aux(5, 12, RecordBytes(8).u64(0, ~0ull).span(), all_ones));
  EXPECT_EQ(all_ones.sensor_type(), 15u);
  EXPECT_EQ(std::vector<uint32_t>(all_ones.sensor_reading().begin(), all_ones.sensor_reading().end()),
            (std::vector<uint32_t>{4095, 4095, 4095, 4095, 4095}));
  // The type takes bits 0 to 3 and the readings start at 4, 16, 28, 40 and 52. 4 + 5 * 12 = 64, so
  // the eight bytes are full and seven are refused.
  const uint64_t v = 0x6ull | 1ull << 4 | 2ull << 16 | 3ull << 28 | 4ull << 40 | 5ull << 52;
  HighSpeedAuxData message;
  ASSERT_TRUE(build_high_speed_aux(5, 12, RecordBytes(8).u64(0, v).span(), message));
  EXPECT_EQ(message.srm_index(), 12u);
  EXPECT_EQ(message.sensor_type(), 6u);
  EXPECT_EQ(std::vector<uint32_t>(message.sensor_reading().begin(), message.sensor_reading().end()),
            (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(build_high_speed_aux(5, 12, RecordBytes(7).span(), message));
}
