// SrmData and kRotorData of a data-set sequence: list lengths, empty
// elements for entries without records, presence rules and time stamps.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/krotor_data_message.h"
#include "comm/datasets/srm_data_message.h"
#include "comm/record_bytes.h"

using veltrin::protobuf::kRotorData;
using veltrin::protobuf::SrmData;

namespace {

RecordBytes srm_status(uint16_t speed_word) { return std::move(RecordBytes(8).u16(4, speed_word)); }

}  // namespace

TEST(SrmDataMessageTest, OneElementPerSrmUpToTheHighestIndex) {
  const RecordBytes first = srm_status(0x3000);   // source 3, speed 0
  const RecordBytes third = srm_status(0x04D2);   // source 0, speed 1234
  const std::vector<StampedRecord> status = {first.stamped(500), {}, third.stamped(400)};
  SrmData message;
  ASSERT_TRUE(build_srm_data({7, 2, status}, message));
  EXPECT_EQ(message.monotonic_time_usec(), 500u);
  EXPECT_EQ(message.sequence_number(), 7u);
  ASSERT_EQ(message.srm_size(), 3);
  EXPECT_EQ(message.srm(0).speed_source(), 3u);
  EXPECT_FALSE(message.srm(0).has_ground_speed_x100());
  EXPECT_EQ(message.srm(1).ByteSizeLong(), 0u);
  EXPECT_TRUE(message.srm(2).has_speed_source());
  EXPECT_EQ(message.srm(2).speed_source(), 0u);
  EXPECT_EQ(message.srm(2).ground_speed_x100(), 1234u);
}

TEST(SrmDataMessageTest, ShortListsAndDamagedRecordsReadAsNotHeld) {
  const RecordBytes good = srm_status(0x1001);
  const std::vector<uint8_t> cut(5, 0xFF);  // ends before the speed word
  const std::vector<StampedRecord> status = {{ModuleRecord(cut), 100}, good.stamped(200)};
  SrmData message;
  ASSERT_TRUE(build_srm_data({1, 5, status}, message));
  EXPECT_EQ(message.monotonic_time_usec(), 200u);  // the cut record dates nothing
  ASSERT_EQ(message.srm_size(), 6);
  EXPECT_EQ(message.srm(0).ByteSizeLong(), 0u);
  EXPECT_EQ(message.srm(1).ground_speed_x100(), 1u);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(message.srm(i).ByteSizeLong(), 0u);
}

TEST(SrmDataMessageTest, NoMessageWithoutRecordOrStamp) {
  const RecordBytes good = srm_status(0x1001);
  const std::vector<StampedRecord> unstamped = {good.stamped(0)};
  SrmData message;
  EXPECT_FALSE(build_srm_data({1, 0, unstamped}, message));
  EXPECT_FALSE(build_srm_data({1, -1, unstamped}, message));
  EXPECT_FALSE(build_srm_data({1, 3, {}}, message));
  // Indexes past 54 are never walked.
  std::vector<StampedRecord> many(80);
  many[60] = good.stamped(10);
  EXPECT_FALSE(build_srm_data({1, 79, many}, message));
  EXPECT_EQ(message.ByteSizeLong(), 0u);
}

class KRotorDataMessageTest : public testing::Test {
 protected:
  KRotorDataMessageTest() : groups_(3, std::vector<DriveRecords>(55)) {
    for (int row = 0; row < 54; ++row) module_of_row_.push_back(row + 1);
  }

  KRotorSequenceInput input(int num_rows) {
    return {9, num_rows, module_of_row_, {groups_[0], groups_[1], groups_[2]}};
  }

  std::vector<int> module_of_row_;
  std::vector<std::vector<DriveRecords>> groups_;
};

TEST_F(KRotorDataMessageTest, DecodesStatusAndDiagnosticsByPresenceRule) {
  const RecordBytes status = std::move(RecordBytes(8).u8(1, 0xA5).u16(2, 1500).u16(4, 0));
  const uint32_t word = (77u << 22) | (950u << 12);
  const RecordBytes diagnostics = std::move(RecordBytes(8).u32(0, word).u8(4, 121).u8(5, 0));
  groups_[kSeedMeterDrives][1] = {status.stamped(1000), diagnostics.stamped(900)};
  kRotorData message;
  ASSERT_TRUE(build_krotor_data(input(4), message));
  EXPECT_EQ(message.monotonic_time_usec(), 1000u);
  ASSERT_EQ(message.row_size(), 4);
  ASSERT_EQ(message.ksort_row_size(), 4);
  ASSERT_EQ(message.insecticide_row_size(), 4);
  const auto& row0 = message.row(0);
  EXPECT_EQ(row0.krotor_state(), 5u);
  EXPECT_FALSE(row0.has_motor_commanded_rps_x100());
  EXPECT_EQ(row0.motor_actual_rps_x100(), 1500u);
  EXPECT_EQ(row0.voltage_supply_x40(), 484u);
  EXPECT_EQ(row0.motor_current_x100(), 77u);
  EXPECT_FALSE(row0.has_duty_cycle_x1024());
  EXPECT_EQ(row0.motor_stability_x1000(), 950u);
  EXPECT_TRUE(row0.power_ok());  // never filled: reads its default
  EXPECT_FALSE(row0.has_power_ok());
  for (int row = 1; row < 4; ++row) EXPECT_EQ(message.row(row).ByteSizeLong(), 0u);
}

TEST_F(KRotorDataMessageTest, ZeroDiagnosticsStillShowVoltageAndCurrent) {
  const RecordBytes diagnostics = std::move(RecordBytes(8).u8(5, 2));
  groups_[kKSortDrives][3] = {{}, diagnostics.stamped(50)};
  kRotorData message;
  ASSERT_TRUE(build_krotor_data(input(3), message));
  const auto& row = message.ksort_row(2);
  EXPECT_TRUE(row.has_voltage_supply_x40());
  EXPECT_TRUE(row.has_motor_current_x100());
  EXPECT_EQ(row.duty_cycle_x1024(), 1024u);
  EXPECT_FALSE(row.has_krotor_state());
}

TEST_F(KRotorDataMessageTest, StampComesFromTheFirstRowInGroupOrder) {
  const RecordBytes record(8);
  groups_[kInsecticideDrives][1] = {{}, record.stamped(300)};  // row 0, diagnostics only
  groups_[kKSortDrives][1] = {record.stamped(200), {}};        // row 0, status
  groups_[kSeedMeterDrives][2] = {record.stamped(100), {}};    // row 1
  kRotorData message;
  ASSERT_TRUE(build_krotor_data(input(2), message));
  EXPECT_EQ(message.monotonic_time_usec(), 200u);
}

TEST_F(KRotorDataMessageTest, ModulesServingNoListedRowStillDateTheMessage) {
  const RecordBytes record = std::move(RecordBytes(8).u8(1, 4));
  groups_[kInsecticideDrives][0] = {{}, record.stamped(70)};  // module 0 serves no row
  groups_[kSeedMeterDrives][1] = {record.stamped(80), {}};    // row 0
  groups_[kSeedMeterDrives][40] = {record.stamped(60), {}};   // row 39, beyond the rows listed
  kRotorData message;
  ASSERT_TRUE(build_krotor_data(input(2), message));
  EXPECT_EQ(message.monotonic_time_usec(), 70u);
  EXPECT_EQ(message.row(0).krotor_state(), 4u);
  EXPECT_EQ(message.insecticide_row(0).ByteSizeLong(), 0u);

  groups_[kInsecticideDrives][0] = {};
  groups_[kSeedMeterDrives][1] = {};
  kRotorData unlisted;
  ASSERT_TRUE(build_krotor_data(input(2), unlisted));
  EXPECT_EQ(unlisted.monotonic_time_usec(), 60u);
  ASSERT_EQ(unlisted.row_size(), 2);
  EXPECT_EQ(unlisted.row(0).ByteSizeLong(), 0u);
  EXPECT_EQ(unlisted.row(1).ByteSizeLong(), 0u);
}

TEST_F(KRotorDataMessageTest, ListsStopAt54RowsAndUnmappedRowsStayEmpty) {
  const RecordBytes record = std::move(RecordBytes(8).u8(1, 3));
  for (auto& entry : groups_[kSeedMeterDrives]) entry.status = record.stamped(10);
  module_of_row_[5] = -1;          // left out by the mapping
  module_of_row_.resize(40);       // a mapping shorter than the rows
  kRotorData message;
  ASSERT_TRUE(build_krotor_data(input(60), message));
  EXPECT_EQ(message.row_size(), 54);
  EXPECT_EQ(message.ksort_row_size(), 54);
  EXPECT_EQ(message.row(4).krotor_state(), 3u);
  EXPECT_FALSE(message.row(5).has_krotor_state());
  EXPECT_TRUE(message.row(39).has_krotor_state());
  EXPECT_FALSE(message.row(40).has_krotor_state());
}

TEST_F(KRotorDataMessageTest, NoMessageWithoutRecords) {
  kRotorData message;
  EXPECT_FALSE(build_krotor_data(input(8), message));
  const std::vector<uint8_t> cut(5, 0xFF);
  groups_[kSeedMeterDrives][1].status = {ModuleRecord(cut), 10};
  EXPECT_FALSE(build_krotor_data(input(8), message));
  EXPECT_FALSE(build_krotor_data(input(0), message));
}
