/*
 * Decodes the byte records and answers of the connectors into structs, and derives row status,
 * new-seed summaries and demo row masks from such data. Answers of variable length are checked
 * against a minimum size first and give nullopt when too short, while fixed-size records rely on
 * their span type. Old-layout row-unit records pass through tk_rum_record_from_old, which
 * rearranges them into the layout decode_tk_rum_record reads. The functions keep no state between
 * calls.
 */
#include "comm/drivers/tk_records.h"

#include <algorithm>

#include "comm/module_record.h"
#include "comm/periph/bit_unpack.h"

namespace {

// The three tables run in parallel, one entry per sample. The first two step by 6 bytes, and each
// minimum takes two bytes: sample 0 uses byte 1, then bytes 2 and 3.
constexpr std::array<std::size_t, 5> kTkRumTooLow = {1, 7, 13, 19, 25};
constexpr std::array<std::size_t, 5> kTkRumMinimum = {2, 8, 14, 20, 26};
constexpr std::array<std::size_t, 5> kTkRumNetForce = {23, 24, 28, 29, 30};
constexpr uint16_t kTkFastSeedTime = 1500;

bool tk_channel_bit(uint16_t mask, int channel) {
  // The range test must come before the shift, since shifting by a negative or too large count is
  // undefined. Channels outside the range read as not set.
  return channel >= 0 && channel < kTkRecordChannels && ((mask >> channel) & 1u) != 0;
}

}  // namespace

std::optional<TkNewSeedAnswer> decode_tk_new_seed(std::span<const uint8_t> answer) {
  if (answer.size() < kTkNewSeedAnswerSize) return std::nullopt;
  const ModuleRecord record(answer);
  TkNewSeedAnswer out;
  // Sixteen 5-bit counts fill exactly these ten bytes, and the shaft words follow from byte 10.
  Comm::unpack_5bit_values(answer.first<10>(), out.counts);
  for (std::size_t code = 0; code < out.shaft_words.size(); ++code)
    out.shaft_words[code] = record.word16(10 + 2 * code);
  out.aux_type = record.byte(16);
  out.aux_value = record.byte(17);
  out.voltage_x10 = record.byte(18);
  return out;
}

ConnectorSeedInput decode_tk_calc_record(std::span<const uint8_t, kTkCalcRecordSize> bytes) {
  const ModuleRecord record(bytes);
  const uint32_t word = record.word32(0);
  ConnectorSeedInput input;
  input.skips_pct_x10 = bit_field(word, 0, 10);
  input.doubles_pct_x10 = bit_field(word, 10, 10);
  input.moderate_pct_x10 = bit_field(word, 20, 10);
  // The fourth 10-bit value has its low 2 bits at the top of the word and its upper 8 in byte 4:
  // low bits 1 and byte 3 give 13.
  input.severe_pct_x10 = bit_field(word, 30, 2) | (uint32_t{record.byte(4)} << 2);
  input.spacing_halves = record.byte(5);
  input.dust_pct = record.byte(6);
  input.seed_pulses = record.byte(7);
  return input;
}

uint16_t TkCalcData2::new_seed_time_ms(int channel) const {
  if (channel < 0 || channel >= kTkRecordChannels) return 0;
  const int count = new_seeds[static_cast<std::size_t>(channel)];
  // Without a new seed the time is 0, whatever the time base says.
  if (count == 0) return 0;
  // With multiplier 10, base -20 and count 5 the time is 30 ms. A base of -100 would give -50,
  // which the clamp turns into 0 instead of letting it wrap.
  return static_cast<uint16_t>(std::clamp(time_multiplier * count + time_base, 0, 0xFFFF));
}

std::optional<TkCalcData2> decode_tk_calc_data2(std::span<const uint8_t> answer, std::size_t minimum) {
  // The caller can raise the required length but not lower it below what the reads here need.
  if (answer.size() < std::max(minimum, kTkCalcData2Minimum)) return std::nullopt;
  const ModuleRecord record(answer);
  TkCalcData2 out;
  for (std::size_t c = 0; c < out.counts.size(); ++c) {
    out.counts[c] = record.word16(2 * c);
    out.new_seeds[c] = record.byte(32 + c);
  }
  // The base is signed: the word 0xFFEC means -20.
  out.time_base = static_cast<int16_t>(record.word16(48));
  out.time_multiplier = record.byte(50);
  return out;
}

std::array<uint8_t, kTkRumRecordSize> tk_rum_record_from_old(std::span<const uint8_t, kTkRumRecordSize> old) {
  std::array<uint8_t, kTkRumRecordSize> out{};
  out[0] = old[0];
  out[4] = old[1];
  for (std::size_t sample = 0; sample < kTkRumTooLow.size(); ++sample) {
    // The old layout has one too-low value and one minimum, so all five samples get the same ones.
    // Bytes 23, 24 and 30 have no source and stay 0.
    out[kTkRumTooLow[sample]] = old[7];
    out[kTkRumMinimum[sample]] = old[8];
    out[kTkRumMinimum[sample] + 1] = old[9];
  }
  out[5] = old[10];
  out[6] = old[3];
  out[10] = old[4];
  out[11] = old[5];
  out[12] = old[6];
  out[16] = old[16];
  out[17] = old[11];
  out[18] = old[12];
  out[22] = old[15];
  out[28] = old[13];
  out[29] = old[14];
  // The cleared top bit is the one tk_rum_dump_lines takes as the mark of the net-force layout; a
  // converted record must not carry it.
  out[31] = old[31] & 0x7Fu;
  return out;
}

ConnectorRowUnitRecord decode_tk_rum_record(std::span<const uint8_t, kTkRumRecordSize> bytes) {
  const ModuleRecord record(bytes);
  ConnectorRowUnitRecord out;
  const uint8_t flags = record.byte(4);
  // The remaining fields are filled even when this flag is clear, so callers must test valid
  // themselves.
  out.valid = (flags & 0x80u) != 0;
  out.load_present = (flags & 0x40u) != 0;
  out.aux_type = flags & 0x3Fu;
  for (std::size_t sample = 0; sample < kTkRumTooLow.size(); ++sample) {
    out.too_low_pct[sample] = record.byte(kTkRumTooLow[sample]);
    out.minimum_bits[sample] = record.word16(kTkRumMinimum[sample]);
    // Bytes 28 and 29 are also read as the accelerations below; both readings are filled for every
    // record.
    out.net_force[sample] = record.byte(kTkRumNetForce[sample]);
  }
  out.unexpected_resets = record.byte(5);
  out.velocity_too_high = record.byte(6);
  out.rum_voltage_x10 = record.byte(10);
  out.average_bits = record.word16(11);
  out.rum_voltage_std_dev_x10 = record.byte(16);
  out.std_dev_bits = record.word16(17);
  out.aux_raw = record.byte(22);
  out.acceleration_x = record.byte(28);
  out.acceleration_y = record.byte(29);
  out.comm_percentage = record.byte(31) & 0x7Fu;
  return out;
}

std::optional<TkRowStatusAnswer> decode_tk_row_status(std::span<const uint8_t> answer) {
  if (answer.size() < kTkRowStatusMinimum) return std::nullopt;
  const ModuleRecord record(answer);
  TkRowStatusAnswer out;
  Comm::unpack_14bit_values(answer.first<14>(), out.singulation);
  out.status_mask = record.word16(14);
  out.planting_mask = record.word16(16);
  out.aux_type = record.byte(18);
  out.aux_value = record.byte(19);
  return out;
}

uint8_t tk_row_status_byte(uint8_t old, int channel, const TkRowStatusAnswer& answer) {
  // The old bits are cleared first so that a condition that has ended does not linger; the others
  // pass through. An old 0xFF becomes 0xC5 with neither mask bit set and 0xD7 with both.
  uint8_t status = old & static_cast<uint8_t>(~0x3Au);  // bits 1 and 3-5
  if (tk_channel_bit(answer.status_mask, channel)) status |= 0x10u;
  if (tk_channel_bit(answer.planting_mask, channel)) status |= 0x02u;
  return status;
}

TkNewSeedSummary summarise_tk_new_seeds(std::span<const TkNewSeedRow> rows, bool ready_sent) {
  TkNewSeedSummary summary;
  bool any = false;
  for (const TkNewSeedRow& row : rows) {
    const uint16_t time = tk_shaft_time(row.shaft_word);
    // A time of 0 means no new seed, and such rows count in none of the passes.
    if (time == 0) continue;
    any = true;
    summary.tier = std::max(summary.tier, tk_shaft_tier(row.shaft_word));
    if (ready_sent && time < kTkFastSeedTime) summary.fast = true;
  }
  if (!any) return summary;
  // Above tier 0 only rows of the highest tier are averaged: times 400 and 600 in tier 1 and 900
  // in tier 0 give 500. The fast flag above looks at all tiers.
  if (summary.tier > 0) {
    int64_t time_sum = 0;
    double seconds_sum = 0.0;
    int count = 0;
    for (const TkNewSeedRow& row : rows) {
      const uint16_t time = tk_shaft_time(row.shaft_word);
      if (time == 0 || tk_shaft_tier(row.shaft_word) != summary.tier) continue;
      time_sum += time;
      seconds_sum += row.seconds;
      ++count;
    }
    // count is at least 1, since the tier came from a row with a non-zero time. The integer
    // division drops the fraction.
    summary.average_time = static_cast<int>(time_sum / count);
    summary.average_seconds = static_cast<float>(seconds_sum / count);
    return summary;
  }
  // With tier 0 the shortest time is reported, not an average; on a tie the first row wins.
  const TkNewSeedRow* smallest = nullptr;
  for (const TkNewSeedRow& row : rows) {
    const uint16_t time = tk_shaft_time(row.shaft_word);
    if (time != 0 && (smallest == nullptr || time < tk_shaft_time(smallest->shaft_word))) smallest = &row;
  }
  summary.average_time = tk_shaft_time(smallest->shaft_word);
  summary.average_seconds = smallest->seconds;
  return summary;
}

std::bitset<kTkRecordRows> tk_demo_rows_off(std::span<const int32_t> table, int row_count, bool all_off) {
  std::bitset<kTkRecordRows> off;
  const int entries = static_cast<int>(std::min<std::size_t>(table.size(), kTkRecordRows));
  if (entries == 0 || row_count <= 0) return off;
  // Rows left over by the division are never marked off: 25 rows over 12 entries give 2 each, and
  // row 24 stays on. With fewer rows than entries nothing is marked.
  const int rows_per_entry = row_count / entries;
  for (int entry = 0; entry < entries; ++entry) {
    // A zero entry switches its rows off, and all_off does so for every entry. Entry 3 at 2 rows
    // per entry covers rows 6 and 7.
    if (!all_off && table[static_cast<std::size_t>(entry)] != 0) continue;
    for (int row = entry * rows_per_entry; row < (entry + 1) * rows_per_entry && row < kTkRecordRows; ++row) {
      off.set(static_cast<std::size_t>(row));
    }
  }
  return off;
}
