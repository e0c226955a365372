// The Tessik Connector driver's RowSeedData cycle and RowUnitData records.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/connector_row_unit_message.h"
#include "comm/drivers/connector_seed_messages.h"

using namespace veltrin::protobuf;

TEST(ConnectorSeedMessagesTest, FirstReportsOpenSecondReportCompletes) {
  ConnectorSeedMessages messages;
  // Only rows 4 and 2 pass, in this order, which fixes their element positions for the calls that
  // follow.
  const std::vector<ConnectorSeedInput> first = {
      {.planter_row = 4, .seed_pulses = 12, .skips_pct_x10 = 1023, .spacing_halves = 5, .dust_pct = 9},
      {.planter_row = -1, .seed_pulses = 3},  // maps to no row
      {.planter_row = 8},                     // at or above the row count
      {.planter_row = 2}};
  ASSERT_TRUE(messages.first_report(1, true, 777, 8, first));
  EXPECT_TRUE(messages.pending(1));
  const std::vector<ConnectorSeedInput> more = {{.planter_row = 6, .doubles_pct_x10 = 4}};
  // Row 6 becomes the third element. The message keeps the time 777 of the report that opened it,
  // so 999 is not used.
  ASSERT_TRUE(messages.first_report(1, false, 999, 8, more));  // inputs 9 to 16 join the pending message

  // Each count takes four bits, lowest first: 0x4321 is 1 skip, 2 doubles, 3 moderate and 4 severe
  // misplacements. Row 6 is second here but third in the message, so matching by position alone
  // would give its counts to row 2.
  const std::vector<ConnectorCountsInput> second = {
      {.planter_row = 4, .counts = 0x4321, .new_seed_time_msec = 180, .new_seeds = 7},
      {.planter_row = 6, .counts = 0x0001},   // found by search: not at its position
      {.planter_row = 5, .counts = 0x00FF}};  // a row the message lacks
  RowSeedData message;
  ASSERT_TRUE(messages.second_report(1, 8, second, uint8_t{118}, std::nullopt, message));
  // Completing the message also closes it, so a later second report needs a new opening report
  // first.
  EXPECT_FALSE(messages.pending(1));
  EXPECT_EQ(message.monotonic_time_usec(), 777u);
  EXPECT_EQ(message.source_index(), 1u);
  EXPECT_FALSE(message.has_sequence_number());
  ASSERT_EQ(message.row_size(), 3);
  const auto& row4 = message.row(0);
  EXPECT_EQ(row4.seed_pulses(), 12u);
  EXPECT_EQ(row4.skips_pct_x10(), 1023u);
  // Five halves are 2.5, which is 25 in tenths.
  EXPECT_EQ(row4.spacing_sri_x10(), 25);
  EXPECT_EQ(row4.dust_pct(), 9u);
  EXPECT_EQ(row4.skips(), 1u);
  EXPECT_EQ(row4.doubles(), 2u);
  EXPECT_EQ(row4.misplaced_moderate(), 3u);
  EXPECT_EQ(row4.misplaced_severe(), 4u);
  EXPECT_EQ(row4.new_seed_time_msec(), 180u);
  EXPECT_EQ(row4.new_seeds(), 7u);
  EXPECT_EQ(message.row(1).planter_row(), 2);
  // Row 2 had no counts in the second report. It stays in the message with the count fields unset,
  // not zero.
  EXPECT_FALSE(message.row(1).has_skips());
  EXPECT_EQ(message.row(2).planter_row(), 6);
  EXPECT_EQ(message.row(2).skips(), 1u);
  EXPECT_EQ(message.tessik_conn_status().tk_voltage_x10(), 118u);
  // Each reading is optional: the voltage was passed and is set, the current was nullopt and stays
  // unset.
  EXPECT_FALSE(message.tessik_conn_status().has_tk_current_x10());
}

TEST(ConnectorSeedMessagesTest, NoPendingMessageNoRows) {
  ConnectorSeedMessages messages;
  const std::vector<ConnectorSeedInput> rows = {{.planter_row = 0, .seed_pulses = 1}};
  // True here means only that the index was accepted; it does not tell that a message is pending.
  ASSERT_TRUE(messages.first_report(0, false, 1, 8, rows));  // inputs 9 to 16 open nothing
  EXPECT_FALSE(messages.pending(0));
  RowSeedData message;
  EXPECT_FALSE(messages.second_report(0, 8, {}, std::nullopt, std::nullopt, message));
  // Indexes 4 and -1 are refused, while 0 to 3 are accepted in these tests.
  EXPECT_FALSE(messages.first_report(4, true, 1, 8, rows));
  EXPECT_FALSE(messages.first_report(-1, true, 1, 8, rows));
  EXPECT_FALSE(messages.pending(4));
  // A report that maps no input is still completed, with no rows.
  ASSERT_TRUE(messages.first_report(3, true, 5, 0, rows));
  ASSERT_TRUE(messages.second_report(3, 0, {}, std::nullopt, std::nullopt, message));
  EXPECT_EQ(message.row_size(), 0);
  EXPECT_EQ(message.source_index(), 3u);
  EXPECT_FALSE(message.has_tessik_conn_status());
}

// A lost second report, or two inputs of one row, never add a second element for the row.
TEST(ConnectorSeedMessagesTest, FirstReportsKeepOneElementPerRowWithTheLatestValues) {
  ConnectorSeedMessages messages;
  const std::vector<ConnectorSeedInput> first = {{.planter_row = 3, .seed_pulses = 10, .dust_pct = 4},
                                                 {.planter_row = 1, .seed_pulses = 11}};
  // From the second cycle on, the report finds the message still pending. Its values are written
  // over the existing elements and the time stays 500, not 599.
  for (int cycle = 0; cycle < 100; ++cycle) ASSERT_TRUE(messages.first_report(2, true, 500 + cycle, 8, first));
  // Row 1 comes twice in one report and the later input wins: 21 replaces 20.
  const std::vector<ConnectorSeedInput> again = {{.planter_row = 1, .seed_pulses = 20},
                                                 {.planter_row = 1, .seed_pulses = 21, .skips_pct_x10 = 7}};
  ASSERT_TRUE(messages.first_report(2, false, 900, 8, again));

  const std::vector<ConnectorCountsInput> second = {{.planter_row = 3, .counts = 0x0002},
                                                    {.planter_row = 1, .counts = 0x0010}};
  RowSeedData message;
  ASSERT_TRUE(messages.second_report(2, 8, second, std::nullopt, std::nullopt, message));
  EXPECT_EQ(message.monotonic_time_usec(), 500u);
  ASSERT_EQ(message.row_size(), 2);
  EXPECT_EQ(message.row(0).planter_row(), 3);
  EXPECT_EQ(message.row(0).seed_pulses(), 10u);
  EXPECT_EQ(message.row(0).skips(), 2u);
  EXPECT_EQ(message.row(1).planter_row(), 1);
  EXPECT_EQ(message.row(1).seed_pulses(), 21u);
  EXPECT_EQ(message.row(1).skips_pct_x10(), 7u);
  EXPECT_FALSE(message.row(1).has_dust_pct());
  EXPECT_EQ(message.row(1).doubles(), 1u);
}

TEST(ConnectorSeedMessagesTest, SpacingTenthsBecomeHalves) {
  // The result is the nearest half: 2.7 is closer to 2.5, so 5 halves, and 2.8 is closer to 3.0,
  // so 6. Likewise 0.2 falls to 0 and 0.3 rises to 1.
  const std::pair<uint32_t, uint32_t> cases[] = {{27, 5}, {28, 6}, {0, 0}, {2, 0}, {3, 1}};
  for (const auto& [tenths, halves] : cases) EXPECT_EQ(spacing_halves_from_tenths(tenths), halves) << tenths;
}

TEST(ConnectorRowUnitMessageTest, LoadDataCalibrationAndHardwareVersion) {
  ConnectorRowUnitRecord record;
  record.planter_row = 2;
  record.valid = true;
  record.load_present = true;
  record.average_bits = 1100;
  record.minimum_bits = {1000, 1001, 999, 1003, 0};
  record.too_low_pct = {0, 20, 40, 60, 80};
  record.aux_type = 0xC5;  // 6 bits: 5
  record.aux_raw = 255;
  record.velocity_too_high = 0;
  record.net_force = {100, 0, 255, 1, 2};
  record.comm_percentage = 0xFF;
  std::vector<RowLoadConfig> configs(3);
  // Configurations are indexed by planter row, hence the entry at 2. Its 1000 is subtracted from
  // the bits and 2.5 scales the rest: (1100 - 1000) * 2.5 = 250 pounds.
  configs[2] = {true, 1000, 2.5f, true, false, true};
  RowUnitData message;
  ASSERT_TRUE(build_connector_row_unit(42, record, kNetForceHardwareVersion, 8, configs, message));
  EXPECT_EQ(message.monotonic_time_usec(), 42u);
  ASSERT_EQ(message.row_size(), 1);
  const auto& row = message.row(0);
  EXPECT_EQ(row.planter_row(), 2);
  EXPECT_FLOAT_EQ(row.down_force_average_lbs(), 250.0f);
  EXPECT_FALSE(row.has_down_force_std_dev_bits());
  EXPECT_EQ(row.down_force_minimum_bits_size(), 5);
  // Minimums become whole pounds, with halves rounded away from zero: 1001 gives 2.5 and becomes
  // 3, 999 gives -2.5 and becomes -3, 1003 gives 7.5 and becomes 8.
  EXPECT_EQ(std::vector<int32_t>(row.down_force_minimum_lbs().begin(), row.down_force_minimum_lbs().end()),
            (std::vector<int32_t>{0, 3, -3, 8, -2500}));
  EXPECT_EQ(row.down_force_too_low_pct(4), 80u);
  EXPECT_EQ(row.auxiliary_data_type(), 5u);
  EXPECT_EQ(row.auxiliary_data_mv(), 4980u);
  // A percentage of 0 is a reading and must be present; kNoSpeedByte, used further down, is what
  // leaves the field out.
  EXPECT_TRUE(row.has_velocity_too_high_pct());
  // A raw value r stands for (r - 100) * 10 pounds, so 100 is 0, 0 is -1000 and 255 is 1550.
  EXPECT_EQ(std::vector<int32_t>(row.net_applied_force_lbs().begin(), row.net_applied_force_lbs().end()),
            (std::vector<int32_t>{0, -1000, 1550, -990, -980}));
  EXPECT_FALSE(row.has_acceleration_x());
  // Only the low seven bits are kept, so 0xFF reads as 127.
  EXPECT_EQ(row.comm_percentage(), 127u);
  EXPECT_TRUE(row.load_sensor_disabled_by_user());
  // A flag that is false in the configuration is left unset, not written as false.
  EXPECT_FALSE(row.has_load_sensor_ignored());
  EXPECT_TRUE(row.net_applied_force_invalid());

  RowUnitData other;
  record.velocity_too_high = kNoSpeedByte;
  // The hardware version picks what is built: with 55 the same record gives accelerations and no
  // net forces.
  ASSERT_TRUE(build_connector_row_unit(42, record, 55, 8, configs, other));
  EXPECT_TRUE(other.row(0).has_acceleration_x());
  EXPECT_TRUE(other.row(0).has_acceleration_y());
  EXPECT_EQ(other.row(0).net_applied_force_lbs_size(), 0);
  EXPECT_FALSE(other.row(0).has_velocity_too_high_pct());
}

TEST(ConnectorRowUnitMessageTest, InvalidOrUnmappedRecordsBuildNothing) {
  ConnectorRowUnitRecord record;
  record.valid = true;
  RowUnitData message;
  // Below zero, equal to the row count, and 54, which is refused although the count is 60: a fixed
  // limit holds beside the configured one.
  const std::pair<int, int> unmapped[] = {{-1, 8}, {8, 8}, {54, 60}};
  for (const auto& [row, rows] : unmapped) {
    record.planter_row = row;
    EXPECT_FALSE(build_connector_row_unit(1, record, 0, rows, {}, message)) << row;
  }
  record.planter_row = 1;
  record.valid = false;
  EXPECT_FALSE(build_connector_row_unit(1, record, 0, 8, {}, message));
  // The refused calls all shared this message, so it also shows that a refusal leaves no partial
  // row behind.
  EXPECT_EQ(message.ByteSizeLong(), 0u);
  // No configuration for the row: no pounds, no flags.
  record.valid = true;
  record.load_present = true;
  record.average_bits = 5;
  // The configuration list is empty, so row 1 has no entry. The record is still built, without the
  // values that need one.
  ASSERT_TRUE(build_connector_row_unit(1, record, 0, 8, {}, message));
  EXPECT_FALSE(message.row(0).has_down_force_average_lbs());
  EXPECT_EQ(message.row(0).down_force_minimum_lbs_size(), 0);
}
