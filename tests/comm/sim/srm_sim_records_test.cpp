// The simulated SRM's messages from recorded seed, row-unit, status and drive records.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::next_of;

struct SrmSimMessage {
  uint32_t key;
  std::vector<uint8_t> data;
  bool operator==(const SrmSimMessage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SrmSimMessage& message) {
  out << std::hex << message.key << ":";
  for (uint8_t byte : message.data) out << " " << int{byte};
  return out;
}

// Everything the module has due at now_us.
std::vector<SrmSimMessage> srm_sim_drain(Comm::SrmSimPeriph& module, uint64_t now_us) {
  std::vector<SrmSimMessage> messages;
  while (const auto packet = next_of(module, now_us)) {
    messages.push_back({Comm::can_key(Comm::incab_id(*packet)), data_of(*packet)});
  }
  return messages;
}

TEST(SrmSimRecordsTest, ForceCodesFollowTheirRanges) {
  const std::vector<std::pair<int32_t, int>> cases = {{600, 180}, {-60, 19},  {0, 70},    {-50, 20},
                                                      {-49, 21},  {50, 120},  {51, 121},  {146, 140},
                                                      {147, 141}, {507, 177}, {508, 178}, {-255, 0}};
  for (const auto& [pounds, code] : cases) EXPECT_EQ(Comm::srm_sim_force_code(pounds), code) << pounds;
}

TEST(SrmSimRecordsTest, SeedDataPacksTheCountsAndTheSriMessageFollowsAtTenRecordMarks) {
  veltrin::protobuf::RowSeedData_RowSeedDataDetails row;
  row.set_new_seeds(30);
  row.set_misplaced_severe(2);
  row.set_doubles(3);
  row.set_misplaced_moderate(4);
  row.set_skips(5);
  row.set_row_fail_state(6);
  row.add_motor_active(false);
  row.add_motor_active(true);
  row.set_population(34000);
  row.set_spacing_sri_x10(0x1234);

  struct Case {
    uint32_t seq;
    std::optional<uint8_t> sri_seq;
  };
  for (const Case& c : {Case{16, 15}, Case{20, 20}, Case{17, std::nullopt}, Case{70, 6}}) {
    SCOPED_TRACE(c.seq);
    Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
    module.queue_seed_data(5000, c.seq, row);
    EXPECT_TRUE(srm_sim_drain(module, 4999).empty());
    const uint32_t word0 = (c.seq & 0x3F) | 2 << 6 | 21 << 8 | 4 << 14 | 2 << 20 | 5u << 26;
    const uint32_t word1 = 3 | 1 << 11 | 1 << 12 | 6800u << 13;
    std::vector<SrmSimMessage> expected = {
        {0xF2B9,
         {uint8_t(word0), uint8_t(word0 >> 8), uint8_t(word0 >> 16), uint8_t(word0 >> 24), uint8_t(word1),
          uint8_t(word1 >> 8), uint8_t(word1 >> 16), uint8_t(word1 >> 24)}}};
    if (c.sri_seq) expected.push_back({0xA3, {*c.sri_seq, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0}});
    EXPECT_EQ(srm_sim_drain(module, 5000), expected);
  }

  row.clear_spacing_sri_x10();
  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.queue_seed_data(0, 10, row);
  const auto messages = srm_sim_drain(module, 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], (SrmSimMessage{0xA3, {10, 0, 0, 0, 0, 0, 0}}));
}

TEST(SrmSimRecordsTest, RowUnitDataGivesMonitorAuxAndEventMessages) {
  veltrin::protobuf::RowUnitData_RowUnitDataDetails row;
  row.add_down_force_minimum_lbs(600);
  row.add_net_applied_force_lbs(250);
  row.set_commanded_down_pressure(100);
  row.add_down_force_too_low_pct(60);
  row.set_down_force_average_bits(0x1ABC);
  row.set_down_force_std_dev_bits(9);
  row.add_srm_auxiliary_data_type(6);
  row.add_srm_auxiliary_data_value(0x123);
  row.add_srm_auxiliary_data_type(9);
  row.add_srm_auxiliary_data_value(0x456);

  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.set_kalvorn_mode(1);
  module.queue_row_unit_data(0, 26, row);
  module.queue_row_unit_data(0, 30, veltrin::protobuf::RowUnitData_RowUnitDataDetails{});
  const uint32_t aux = 26 | 0x123 << 8 | 0x456u << 20;
  const std::vector<SrmSimMessage> expected = {
      {0xF2A0, {26, 180, 0, 125, 5, 3 | 0x30}},
      {0xF2A1, {25, 0, 9, 0xBC, 0x0A}},
      {0xF2A6, {uint8_t(aux), uint8_t(aux >> 8), uint8_t(aux >> 16), uint8_t(aux >> 24), 6, 9, 0, 0}},
      {0xF2A0, {30, 0, 0, 0, 0, 0}},
      {0xF2A6, {30, 0, 0, 0, 0, 0, 0, 0}},
      {0xF2A3, {30, 0}},
  };
  EXPECT_EQ(srm_sim_drain(module, 0), expected);
}

TEST(SrmSimRecordsTest, DriveRecordsSendStatusOnlyUntilAnSrmStatusRecordCame) {
  veltrin::protobuf::kRotorData_kRotorDataDetails drive;
  drive.set_krotor_state(3);
  drive.set_speed_source(2);
  drive.set_ground_speed_x100(0x345);
  drive.set_motor_actual_rps_x100(0x0102);
  drive.set_motor_commanded_rps_x100(0x0304);
  drive.set_velocity_too_high_pct(7);

  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.set_diagnostics(120, 4, 5);
  module.queue_drive_data(0, 24, Comm::SrmSimDrive::kKSortRow, drive);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xA7, {25 | 1 << 6, 3, 2, 1, 4, 3}}}));

  module.queue_drive_data(0, 23, Comm::SrmSimDrive::kRow, drive);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xF2A4, {23, 120, 7, 0, 0x45, 0x23, 4, 5}}}));

  veltrin::protobuf::SrmData_SrmDataDetails srm;
  srm.set_speed_source(1);
  srm.set_ground_speed_x100(0x1FFF);
  module.queue_srm_status(0, 40, srm);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xF2A4, {40, 120, 7, 0, 0xFF, 0x1F, 4, 5}}}));
  module.queue_drive_data(0, 23, Comm::SrmSimDrive::kRow, drive);
  EXPECT_TRUE(srm_sim_drain(module, 0).empty());
}

TEST(SrmSimRecordsTest, DriveDiagnosticsPackStabilityCurrentAndDutyCycle) {
  veltrin::protobuf::kRotorData_kRotorDataDetails drive;
  drive.set_voltage_supply_x40(200);
  drive.set_motor_stability_x1000(0x3FF);
  drive.set_motor_current_x100(0x155);
  drive.set_duty_cycle_x1024(512);
  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.queue_drive_data(0, 70, Comm::SrmSimDrive::kInsecticideRow, drive);
  const uint32_t word = 6 | 2 << 6 | 0x3FF << 12 | 0x155u << 22;
  EXPECT_EQ(
      srm_sim_drain(module, 0),
      (std::vector<SrmSimMessage>{
          {0xAC, {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24), 200, 100, 0, 0}}}));
}

}  // namespace
