// RowSeedData and RowUnitData of the seed and row-unit data sets: sample
// decoding, window percentages and spacing index, presence rules.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/row_unit_data_message.h"
#include "comm/datasets/seed_data_message.h"
#include "comm/record_bytes.h"

using namespace veltrin::protobuf;

namespace {

// The defaults describe a row with nothing to report. Planting starts as true because that is the
// state the message leaves unset; a false would add a field.
struct SeedCounts {
  uint32_t good = 0, moderate = 0, severe = 0, skips = 0, doubles = 0, fail = 0, population_d5 = 0;
  bool motor1 = false, motor2 = false, planting = true;
};

// Packs the two words of a sample. Word 0 holds the sequence 5 in bits 0 to 5, the fail state in 6
// and 7, then four counts of six bits each; word 1 holds doubles in bits 0 to 9, the two motor
// flags, the planting flag in bit 12 and the population above it. Nothing is masked, so a count
// over 63 would spill into the next field.
RecordBytes seed_sample(const SeedCounts& c) {
  const uint32_t w0 = 5u | c.fail << 6 | c.good << 8 | c.moderate << 14 | c.severe << 20 | c.skips << 26;
  const uint32_t w1 = c.doubles | uint32_t{c.motor1} << 10 | uint32_t{c.motor2} << 11 | uint32_t{c.planting} << 12 |
                      c.population_d5 << 13;
  return std::move(RecordBytes(8).u32(0, w0).u32(4, w1));
}

}  // namespace

TEST(SeedDataMessageTest, DecodesTheSample) {
  const RecordBytes sample = seed_sample({.good = 10, .moderate = 2, .severe = 1, .skips = 3, .doubles = 4, .fail = 2,
                                          .population_d5 = 6400, .planting = false});
  // Row 0 has no sample and gets no element, so the single element of the message carries planter
  // row 1: the row number comes from the position in the input, not in the message.
  const std::vector<SeedRowInput> rows = {{}, {ModuleRecord(sample.span()), {}}};
  RowSeedData message;
  ASSERT_TRUE(build_seed_data({1234, 77, rows}, message));
  EXPECT_EQ(message.monotonic_time_usec(), 1234u);
  // The number comes from the arguments; the sequence 5 inside the sample is not used for it.
  EXPECT_EQ(message.sequence_number(), 77u);
  EXPECT_EQ(message.source_index(), 10u);
  ASSERT_EQ(message.row_size(), 1);
  const auto& row = message.row(0);
  EXPECT_EQ(row.planter_row(), 1);
  // Seeds are good, moderate, severe and doubles together: 10 + 2 + 1 + 4 = 17. Skips add none.
  EXPECT_EQ(row.seed_pulses(), 17u);
  EXPECT_EQ(row.new_seeds(), 17u);
  EXPECT_EQ(row.skips(), 3u);
  EXPECT_EQ(row.doubles(), 4u);
  EXPECT_EQ(row.misplaced_moderate(), 2u);
  EXPECT_EQ(row.misplaced_severe(), 1u);
  EXPECT_EQ(row.new_seed_time_msec(), 200u);
  // The sample carries the population in fives: 6400 x 5 = 32000.
  EXPECT_EQ(row.population(), 32000u);
  EXPECT_EQ(row.row_fail_state(), 2u);
  EXPECT_TRUE(row.has_row_planting());
  EXPECT_FALSE(row.row_planting());
  EXPECT_FALSE(row.has_spacing_sri_x10());
  // An unset index reads as -1, so readers can tell it from a real deviation of 0 even without the
  // presence check.
  EXPECT_EQ(row.spacing_sri_x10(), -1);
}

TEST(SeedDataMessageTest, EmptySampleLeavesDefaultsAndMotorListFollowsTheRunFlags) {
  struct Case {
    bool motor1, motor2;
    std::vector<bool> list;
  };
  // The list ends at the last running motor. Motor 2 alone needs a leading false to keep its
  // place, while motor 1 alone gives one entry and no motor gives an empty list.
  const Case cases[] = {{false, false, {}}, {true, false, {true}}, {false, true, {false, true}}, {true, true, {true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motor1 << c.motor2);
    const RecordBytes sample = seed_sample({.motor1 = c.motor1, .motor2 = c.motor2});
    const std::vector<SeedRowInput> rows = {{ModuleRecord(sample.span()), {}}};
    RowSeedData message;
    ASSERT_TRUE(build_seed_data({1, 1, rows}, message));
    const auto& row = message.row(0);
    EXPECT_EQ(std::vector<bool>(row.motor_active().begin(), row.motor_active().end()), c.list);
    // Zero counts and a zero population are left unset, and so is a planting flag of true. The
    // sample time is set even for an empty sample, which shows that the row did report.
    EXPECT_FALSE(row.has_seed_pulses());
    EXPECT_FALSE(row.has_population());
    EXPECT_FALSE(row.has_row_planting());
    EXPECT_TRUE(row.has_new_seed_time_msec());
  }
}

TEST(SeedDataMessageTest, PercentagesAndSpacingIndexFromTheWindows) {
  // Shares are in tenths of a percent of the total: 3 of 200 gives 15 and 1 of 200 gives 5. The
  // severe sum 0.5 gives 2.5, which rounds up to 3. The moderate sum stays 0, so its field is left
  // unset.
  SeedRowWindows windows;
  windows.skips = 3;
  windows.doubles = 1;
  windows.severe = 0.5;
  windows.total = 200;
  windows.spacing_sum = 24;
  windows.spacing_sum_squares = 296;
  windows.spacing_count = 2;
  const RecordBytes sample = seed_sample({});
  const std::vector<SeedRowInput> rows = {{ModuleRecord(sample.span()), windows}};
  RowSeedData message;
  ASSERT_TRUE(build_seed_data({1, 1, rows}, message));
  const auto& row = message.row(0);
  EXPECT_EQ(row.skips_pct_x10(), 15u);
  EXPECT_EQ(row.doubles_pct_x10(), 5u);
  EXPECT_FALSE(row.has_misplaced_moderate_pct_x10());
  EXPECT_EQ(row.misplaced_severe_pct_x10(), 3u);
  // The index is the standard deviation over all spacings, times ten: the mean is 24 / 2 = 12, the
  // mean square 296 / 2 = 148, and the root of 148 - 144 is 2, sent as 20.
  EXPECT_EQ(row.spacing_sri_x10(), 20);
}

TEST(SeedDataMessageTest, SpacingIndexCases) {
  struct Case {
    const char* name;
    SeedRowWindows windows;
    double index;
  };
  SeedRowWindows ready;
  ready.has_ready_index = true;
  ready.ready_index_tenths = 27;
  // With a count of 5 and sums of 0 the formula would give 0.0, so the expected 2.7 can come just
  // from the 27 tenths.
  ready.spacing_count = 5;  // the ready-made value replaces the sums
  SeedRowWindows equal;
  equal.spacing_sum = 30;
  equal.spacing_sum_squares = 300;
  equal.spacing_count = 3;
  // Here 2.9 / 3 - 1 is about -0.033. The result has to be held at 0, since the root of a negative
  // number is not a number. An empty window is told apart by -1.
  SeedRowWindows below;  // rounding can make the difference negative
  below.spacing_sum = 3;
  below.spacing_sum_squares = 2.9;
  below.spacing_count = 3;
  const Case cases[] = {{"ready", ready, 2.7}, {"equal", equal, 0.0}, {"below", below, 0.0}, {"none", {}, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(seed_spacing_index(c.windows), c.index);
  }
}

// A sequence whose rows brought only spacing samples still gives a
// message, without rows; short samples and rows past the 54th add none.
TEST(SeedDataMessageTest, BuildsWithAStampAndAddsOnlyRowsWithASample) {
  const RecordBytes sample = seed_sample({.good = 1});
  // One byte less than the eight of a sample.
  const std::vector<uint8_t> cut(7, 0xFF);
  std::vector<SeedRowInput> rows(60);
  rows[0].sample = ModuleRecord(cut);
  rows[55].sample = ModuleRecord(sample.span());  // past the 54 rows
  RowSeedData message;
  ASSERT_TRUE(build_seed_data({5, 9, rows}, message));
  EXPECT_EQ(message.monotonic_time_usec(), 5u);
  EXPECT_EQ(message.sequence_number(), 9u);
  EXPECT_EQ(message.source_index(), 10u);
  EXPECT_EQ(message.row_size(), 0);
  rows[2].sample = ModuleRecord(sample.span());
  RowSeedData unstamped;
  // A time stamp of 0 means there is nothing to build, even with a usable row, and the message
  // stays untouched.
  EXPECT_FALSE(build_seed_data({0, 1, rows}, unstamped));
  EXPECT_FALSE(unstamped.has_monotonic_time_usec());
  ASSERT_TRUE(build_seed_data({1, 1, rows}, message));
  // Row 2 now has a whole sample. The short one in row 0 and the one in row 55 are still left out.
  ASSERT_EQ(message.row_size(), 1);
  EXPECT_EQ(message.row(0).planter_row(), 2);
}

TEST(RowUnitDataMessageTest, MinimumForceDecodingIsContinuousAtItsJoints) {
  // The pairs are the ends of five straight pieces. From the values, a step of the byte is worth
  // 10 pounds up to 20, 1 up to 120, 5 up to 140, 10 up to 177 and 50 up to 255. Each piece starts
  // one pound above the end of the one before, as with 20 to -50 and 21 to -49.
  const std::pair<uint8_t, int32_t> cases[] = {{0, -250}, {20, -50},  {21, -49},  {120, 50},  {121, 51},
                                               {140, 146}, {141, 147}, {177, 507}, {178, 508}, {255, 4358}};
  // The cast makes a failure print the byte as a number; streamed as it is, it would come out as a
  // character.
  for (const auto& [byte, lbs] : cases) EXPECT_EQ(decode_minimum_force_lbs(byte), lbs) << int{byte};
}

TEST(RowUnitDataMessageTest, RowsGetElementsOnlyWithSomethingToReport) {
  std::vector<RowUnitRowInput> rows(5);
  // Zero is a value of its own here and not the absent state, so this byte alone is enough for an
  // element.
  rows[1].speed_byte = 0;             // a real 0
  rows[2].aux[1] = {true, 0, 99};     // a sample of type 0: element, no aux fields
  rows[3].has_average = true;         // averages alone make no element
  rows[4].monitor.held = true;
  rows[4].config.ignored = true;
  RowUnitData message;
  ASSERT_TRUE(build_row_unit_data({500, 3, rows}, message));
  EXPECT_EQ(message.monotonic_time_usec(), 500u);
  // Rows 1, 2 and 4 get elements. Row 0 has nothing and row 3 has just the average flag.
  ASSERT_EQ(message.row_size(), 3);
  EXPECT_EQ(message.row(0).planter_row(), 1);
  EXPECT_TRUE(message.row(0).has_velocity_too_high_pct());
  EXPECT_EQ(message.row(1).planter_row(), 2);
  EXPECT_FALSE(message.row(1).has_auxiliary_data_type());
  EXPECT_EQ(message.row(1).srm_auxiliary_data_type_size(), 0);
  EXPECT_EQ(message.row(2).planter_row(), 4);
  EXPECT_TRUE(message.row(2).load_sensor_ignored());
  EXPECT_FALSE(message.row(2).has_load_sensor_disabled_by_user());
  // Row 4 was given no command byte, and the pressure then reads -1.
  EXPECT_EQ(message.row(2).commanded_down_pressure(), -1);
  EXPECT_FALSE(build_row_unit_data({0, 3, rows}, message));
}

TEST(RowUnitDataMessageTest, AuxChannelsMonitorAndCalibratedAverage) {
  RowUnitRowInput row;
  // Three channels: type 16 is left out of the lists, and types 1 and 4 keep their order. The
  // single type and millivolt fields take the first one kept, type 1.
  row.aux = {{{true, 16, 5}, {true, 1, 4095}, {true, 4, 1234}}};
  row.monitor = {true, true, 21, 0x1F, true, 150, 10};
  row.has_average = true;
  row.average_bits = 300;
  row.has_std_dev = true;
  // A deviation of 0 with its flag set is a reading and has to appear in the message.
  row.std_dev_bits = 0;
  row.config = {true, 100, 0.5f};
  const std::vector<RowUnitRowInput> rows = {row};
  RowUnitData message;
  ASSERT_TRUE(build_row_unit_data({1, 1, rows}, message));
  const auto& details = message.row(0);
  EXPECT_EQ(std::vector<uint32_t>(details.srm_auxiliary_data_type().begin(), details.srm_auxiliary_data_type().end()),
            (std::vector<uint32_t>{1, 4}));
  EXPECT_EQ(std::vector<uint32_t>(details.srm_auxiliary_data_value().begin(), details.srm_auxiliary_data_value().end()),
            (std::vector<uint32_t>{4095, 1234}));
  EXPECT_EQ(details.auxiliary_data_type(), 1u);
  // The full count 4095 matches 4095 x 5000 / 4096 = 4998.8, rounded to 4999.
  EXPECT_EQ(details.auxiliary_data_mv(), 4999u);
  // The minimum goes through the byte decoding tested above, where 21 is -49 pounds.
  EXPECT_EQ(details.down_force_minimum_lbs(0), -49);
  EXPECT_EQ(details.down_force_too_low_pct(0), 300u);
  EXPECT_EQ(details.net_applied_force_lbs(0), 500);
  EXPECT_EQ(details.commanded_down_pressure(), 200);
  EXPECT_EQ(details.down_force_average_bits(), 300u);
  // The calibration takes off the zero offset, then scales: (300 - 100) x 0.5 = 100 pounds.
  EXPECT_FLOAT_EQ(details.down_force_average_lbs(), 100.0f);
  EXPECT_TRUE(details.has_down_force_std_dev_bits());
  EXPECT_FALSE(details.has_velocity_too_high_pct());

  // Raw types carry the value; a reading at the zero offset gives no pounds.
  row.aux = {{{true, 9, 7}, {}, {}}};
  row.monitor.command_byte = kNoCommandByte;
  row.average_bits = 100;
  // The first vector holds a copy of the row, so the changed row needs a vector of its own.
  const std::vector<RowUnitRowInput> again = {row};
  RowUnitData second;
  ASSERT_TRUE(build_row_unit_data({1, 1, again}, second));
  EXPECT_EQ(second.row(0).auxiliary_data_mv(), 7u);
  EXPECT_FALSE(second.row(0).has_commanded_down_pressure());
  // The raw bits are still reported when they equal the zero offset of 100; just the derived
  // pounds are missing.
  EXPECT_TRUE(second.row(0).has_down_force_average_bits());
  EXPECT_FALSE(second.row(0).has_down_force_average_lbs());
}
