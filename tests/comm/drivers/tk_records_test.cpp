// The Tessik Connector's answer decoders and new-seed sums.
#include "comm/drivers/tk_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/record_bytes.h"

namespace {

// Packs values of width bits least significant bit first.
std::vector<uint8_t> tk_records_pack(std::span<const uint32_t> values, unsigned width, std::size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (unsigned bit = 0; bit < width; ++bit) {
      const std::size_t position = i * width + bit;
      if ((values[i] >> bit) & 1u) bytes[position / 8] |= static_cast<uint8_t>(1u << (position % 8));
    }
  }
  return bytes;
}

std::span<const uint8_t, kTkRumRecordSize> tk_records_rum(const std::vector<uint8_t>& bytes) {
  return std::span<const uint8_t, kTkRumRecordSize>(bytes.data(), kTkRumRecordSize);
}

}  // namespace

TEST(TkRecordsTest, NewSeedAnswerNeedsNineteenBytes) {
  std::vector<uint32_t> counts;
  for (uint32_t c = 0; c < 16; ++c) counts.push_back((c * 7 + 3) % 32);
  std::vector<uint8_t> bytes = tk_records_pack(counts, 5, kTkNewSeedAnswerSize);
  RecordBytes tail(kTkNewSeedAnswerSize);
  tail.u16(10, 0x4000 | 1200).u16(12, 0xC000 | 16383).u16(14, 77).u8(16, 6).u8(17, 41).u8(18, 131);
  for (std::size_t i = 10; i < kTkNewSeedAnswerSize; ++i) bytes[i] = tail.bytes()[i];

  EXPECT_FALSE(decode_tk_new_seed(std::span(bytes).first(18)));
  const auto answer = decode_tk_new_seed(bytes);
  ASSERT_TRUE(answer);
  for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(answer->counts[c], counts[c]) << "channel " << c;
  EXPECT_EQ(tk_shaft_time(answer->shaft_word(1)), 1200);
  EXPECT_EQ(tk_shaft_tier(answer->shaft_word(1)), 1);
  EXPECT_EQ(tk_shaft_time(answer->shaft_word(2)), 16383);
  EXPECT_EQ(tk_shaft_tier(answer->shaft_word(2)), 3);
  EXPECT_EQ(answer->shaft_word(3), 77);
  EXPECT_EQ(answer->shaft_word(0), 0);  // codes outside 1 to 3 have no word
  EXPECT_EQ(answer->shaft_word(4), 0);
  EXPECT_EQ(answer->aux_type, 6);
  EXPECT_EQ(answer->aux_value, 41);
  EXPECT_EQ(answer->voltage_x10, 131);
}

TEST(TkRecordsTest, CalcRecordFields) {
  // Severe misplacement: bits 30-31 are its low two bits, byte 4 the rest.
  const uint32_t word = 1023u | (512u << 10) | (1u << 20) | (3u << 30);
  const std::vector<uint8_t> bytes = RecordBytes(8).u32(0, word).u8(4, 0xFF).u8(5, 9).u8(6, 14).u8(7, 250).bytes();
  const ConnectorSeedInput input = decode_tk_calc_record(std::span<const uint8_t, 8>(bytes.data(), 8));
  EXPECT_EQ(input.skips_pct_x10, 1023u);
  EXPECT_EQ(input.doubles_pct_x10, 512u);
  EXPECT_EQ(input.moderate_pct_x10, 1u);
  EXPECT_EQ(input.severe_pct_x10, 1023u);
  EXPECT_EQ(input.spacing_halves, 9u);
  EXPECT_EQ(input.dust_pct, 14u);
  EXPECT_EQ(input.seed_pulses, 250u);
  EXPECT_EQ(input.planter_row, -1);
}

TEST(TkRecordsTest, CalcData2LengthsAndNewSeedTime) {
  struct Case {
    std::size_t size, minimum;
    bool decoded;
  };
  for (const Case& c : {Case{50, kTkCalcData2Minimum, false}, Case{51, kTkCalcData2Minimum, true}, Case{51, 0, true},
                        Case{88, kTkCalcData2bMinimum, false}, Case{89, kTkCalcData2bMinimum, true}}) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, minimum " << c.minimum);
    EXPECT_EQ(decode_tk_calc_data2(std::vector<uint8_t>(c.size, 0), c.minimum).has_value(), c.decoded);
  }

  RecordBytes bytes(51);
  bytes.u16(0, 0x4321).u16(30, 0xF00F).u8(32, 4).u8(33, 0).u8(34, 255).u8(47, 1).u16(48, 100).u8(50, 20);
  auto data = decode_tk_calc_data2(bytes.span(), kTkCalcData2Minimum);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->counts[0], 0x4321);
  EXPECT_EQ(data->counts[15], 0xF00F);
  EXPECT_EQ(data->new_seeds[0], 4);
  EXPECT_EQ(data->new_seed_time_ms(0), 180);  // 20 x 4 + 100
  EXPECT_EQ(data->new_seed_time_ms(1), 0);    // no new seeds: no time
  EXPECT_EQ(data->new_seed_time_ms(15), 120);
  EXPECT_EQ(data->new_seed_time_ms(16), 0);

  bytes.u16(48, 32767).u8(50, 255);  // 255 x 255 + 32767 does not fit 16 bits
  data = decode_tk_calc_data2(bytes.span(), kTkCalcData2Minimum);
  EXPECT_EQ(data->new_seed_time_ms(2), 0xFFFF);
  bytes.u16(48, static_cast<uint16_t>(-3000)).u8(50, 10);  // a negative base stays at 0
  data = decode_tk_calc_data2(bytes.span(), kTkCalcData2Minimum);
  EXPECT_EQ(data->new_seed_time_ms(0), 0);
}

TEST(TkRecordsTest, RumRecordFields) {
  RecordBytes bytes(kTkRumRecordSize);
  bytes.u8(0, 7).u8(4, 0x80 | 0x40 | 0x05).u8(5, 2).u8(6, 255).u8(10, 120).u16(11, 0x1234).u8(16, 3).u16(17, 0x0456);
  bytes.u8(22, 200).u8(28, 11).u8(29, 12).u8(31, 0xE4);
  const std::size_t too_low[] = {1, 7, 13, 19, 25}, minimum[] = {2, 8, 14, 20, 26};
  for (std::size_t s = 0; s < 5; ++s)
    bytes.u8(too_low[s], static_cast<uint8_t>(10 + s)).u16(minimum[s], static_cast<uint16_t>(0x300 + s));
  bytes.u8(23, 101).u8(24, 102).u8(30, 105);

  const auto record = tk_records_rum(bytes.bytes());
  EXPECT_TRUE(tk_rum_record_valid(record));
  EXPECT_EQ(tk_rum_record_channel(record), 7);
  const ConnectorRowUnitRecord decoded = decode_tk_rum_record(record);
  EXPECT_TRUE(decoded.valid);
  EXPECT_TRUE(decoded.load_present);
  EXPECT_EQ(decoded.aux_type, 5);
  EXPECT_EQ(decoded.unexpected_resets, 2);
  EXPECT_EQ(decoded.velocity_too_high, kNoSpeedByte);
  EXPECT_EQ(decoded.rum_voltage_x10, 120);
  EXPECT_EQ(decoded.average_bits, 0x1234);
  EXPECT_EQ(decoded.rum_voltage_std_dev_x10, 3);
  EXPECT_EQ(decoded.std_dev_bits, 0x0456);
  EXPECT_EQ(decoded.aux_raw, 200);
  EXPECT_EQ(decoded.acceleration_x, 11);
  EXPECT_EQ(decoded.acceleration_y, 12);
  EXPECT_EQ(decoded.comm_percentage, 0x64);
  const std::array<uint8_t, 5> expected_net = {101, 102, 11, 12, 105};
  EXPECT_EQ(decoded.net_force, expected_net);
  for (std::size_t s = 0; s < 5; ++s) {
    EXPECT_EQ(decoded.too_low_pct[s], 10 + s);
    EXPECT_EQ(decoded.minimum_bits[s], 0x300 + s);
  }
  EXPECT_EQ(decoded.planter_row, -1);

  const std::vector<uint8_t> invalid = RecordBytes(kTkRumRecordSize).u8(4, 0x7F).bytes();
  EXPECT_FALSE(tk_rum_record_valid(tk_records_rum(invalid)));
  EXPECT_FALSE(decode_tk_rum_record(tk_records_rum(invalid)).valid);
}

TEST(TkRecordsTest, OldRumLayoutMovesIntoTheCurrentOne) {
  std::vector<uint8_t> old(kTkRumRecordSize);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(0xA0 + i);
  const std::array<uint8_t, kTkRumRecordSize> moved = tk_rum_record_from_old(tk_records_rum(old));
  // New byte <- old byte; -1: not written.
  const int from[kTkRumRecordSize] = {0,  7,  8,  9, 1, 10, 3,  7,  8,  9, 4, 5, 6,  7,  8,  9,
                                      16, 11, 12, 7, 8, 9,  15, -1, -1, 7, 8, 9, 13, 14, -1, 31};
  for (std::size_t i = 0; i < kTkRumRecordSize; ++i) {
    SCOPED_TRACE(testing::Message() << "new byte " << i);
    const uint8_t expected = from[i] < 0 ? 0 : old[static_cast<std::size_t>(from[i])];
    EXPECT_EQ(moved[i], i == 31 ? (expected & 0x7F) : expected);
  }
  EXPECT_TRUE(tk_rum_record_valid(moved));  // old byte 1 carries the valid bit
}

TEST(TkRecordsTest, RowStatusAnswer) {
  std::vector<uint32_t> values = {0, 1, 16383, 5000, 7, 8, 9, 12345};
  std::vector<uint8_t> bytes = tk_records_pack(values, 14, kTkRowStatusMinimum);
  bytes[14] = 0x05;  // status mask: channels 0 and 2
  bytes[15] = 0x80;  // channel 15
  bytes[16] = 0x02;  // planting mask: channel 1
  bytes[18] = 4;
  bytes[19] = 99;

  EXPECT_FALSE(decode_tk_row_status(std::span(bytes).first(19)));
  const auto answer = decode_tk_row_status(bytes);
  ASSERT_TRUE(answer);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(answer->singulation[k], values[k]) << "value " << k;
  EXPECT_EQ(answer->aux_type, 4);
  EXPECT_EQ(answer->aux_value, 99);

  struct Case {
    uint8_t old;
    int channel;
    uint8_t expected;
  };
  for (const Case& c : {Case{0xFF, 0, 0xC5 | 0x10}, Case{0x38, 1, 0x02}, Case{0x00, 15, 0x10}, Case{0x03, 3, 0x01},
                        Case{0xFF, 16, 0xC5}, Case{0xFF, -1, 0xC5}}) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel);
    EXPECT_EQ(tk_row_status_byte(c.old, c.channel, *answer), c.expected);
  }
}

TEST(TkRecordsTest, NewSeedSummary) {
  auto word = [](int time, int tier) { return static_cast<uint16_t>(time | tier << 14); };
  struct Case {
    const char* name;
    std::vector<TkNewSeedRow> rows;
    bool ready_sent;
    TkNewSeedSummary expected;
  };
  const std::vector<Case> cases = {
      {"no rows", {}, true, {}},
      {"only zero times", {{word(0, 3), 1.0f}, {word(0, 0), 2.0f}}, true, {}},
      {"tier 0: smallest time, first on ties",
       {{word(2000, 0), 1.0f}, {word(1600, 0), 2.0f}, {word(1600, 0), 3.0f}},
       true,
       {0, 1600, 2.0f, false}},
      {"highest tier averaged",
       {{word(1000, 1), 9.0f}, {word(2000, 2), 1.0f}, {word(3001, 2), 2.0f}},
       true,
       {2, 2500, 1.5f, true}},
      {"fast only once ready", {{word(1499, 0), 0.5f}}, false, {0, 1499, 0.5f, false}},
      {"fast at 1499", {{word(1499, 0), 0.5f}}, true, {0, 1499, 0.5f, true}},
      {"1500 is not fast", {{word(1500, 1), 0.5f}}, true, {1, 1500, 0.5f, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TkNewSeedSummary summary = summarise_tk_new_seeds(c.rows, c.ready_sent);
    EXPECT_EQ(summary.tier, c.expected.tier);
    EXPECT_EQ(summary.average_time, c.expected.average_time);
    EXPECT_FLOAT_EQ(summary.average_seconds, c.expected.average_seconds);
    EXPECT_EQ(summary.fast, c.expected.fast);
  }
}

TEST(TkRecordsTest, DemoRowsOff) {
  struct Case {
    const char* name;
    std::vector<int32_t> table;
    int row_count;
    bool all_off;
    std::string expected;  // rows 0.. as '1' off, '0' on, first 8 rows
  };
  const std::vector<Case> cases = {
      {"empty table", {}, 8, true, "00000000"},
      {"one entry per row", {1, 0, 1, 1, 0, 1, 1, 1}, 8, false, "01001000"},
      {"two rows per entry", {1, 0, 1, 0}, 8, false, "00110011"},
      {"all off by the switch", {1, 1, 1, 1}, 8, true, "11111111"},
      {"more entries than rows", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, false, "00000000"},
      {"no rows", {0}, 0, false, "00000000"},
      {"leftover rows stay on", {0, 0, 0}, 8, false, "11111100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::bitset<kTkRecordRows> off = tk_demo_rows_off(c.table, c.row_count, c.all_off);
    std::string got;
    for (std::size_t r = 0; r < 8; ++r) got += off.test(r) ? '1' : '0';
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(off.count(), static_cast<std::size_t>(std::count(got.begin(), got.end(), '1')));
  }
  // Rows at and above 54 are never touched.
  EXPECT_EQ(tk_demo_rows_off(std::vector<int32_t>{0}, 60, false).count(), 54u);
}
