// Decoders of the Tessik Connector's seed and row-unit answers, and the
// pure sums the driver makes of them. Every decoder checks the length it
// is given and never reads past it.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/drivers/connector_row_unit_message.h"
#include "comm/drivers/connector_seed_messages.h"

inline constexpr int kTkRecordChannels = 16;
inline constexpr int kTkRecordRows = 54;
inline constexpr int kTkShaftCodes = 3;

inline constexpr std::size_t kTkNewSeedAnswerSize = 19;
inline constexpr std::size_t kTkCalcRecordSize = 8;
inline constexpr std::size_t kTkCalcAnswerMinimum = 64;
inline constexpr std::size_t kTkCalcData2Minimum = 51;
inline constexpr std::size_t kTkCalcData2bMinimum = 89;
inline constexpr std::size_t kTkRumRecordSize = 32;
inline constexpr std::size_t kTkRowStatusMinimum = 20;

// A hex shaft's word: bits 0-13 its nominal seed time, bits 14-15 its tier.
inline uint16_t tk_shaft_time(uint16_t word) { return word & 0x3FFFu; }
inline int tk_shaft_tier(uint16_t word) { return word >> 14; }

struct TkNewSeedAnswer {
  std::array<uint8_t, kTkRecordChannels> counts{};
  std::array<uint16_t, kTkShaftCodes> shaft_words{};  // hex shaft codes 1 to 3
  uint8_t aux_type = 0;
  uint8_t aux_value = 0;
  uint8_t voltage_x10 = 0;

  // The word of a channel's hex shaft code; 0 for a code outside 1 to 3.
  uint16_t shaft_word(int code) const {
    return code >= 1 && code <= kTkShaftCodes ? shaft_words[static_cast<std::size_t>(code - 1)] : 0;
  }
};

// Empty when fewer than 19 bytes.
std::optional<TkNewSeedAnswer> decode_tk_new_seed(std::span<const uint8_t> answer);

// One channel's 8-byte calculation record; the planter row is left to the caller.
ConnectorSeedInput decode_tk_calc_record(std::span<const uint8_t, kTkCalcRecordSize> record);

struct TkCalcData2 {
  std::array<uint16_t, kTkRecordChannels> counts{};  // 4-bit skips, doubles, moderate, severe
  std::array<uint8_t, kTkRecordChannels> new_seeds{};
  int16_t time_base = 0;
  uint8_t time_multiplier = 0;

  // multiplier x count + base for a count other than 0, else 0; clamped to 0..65535.
  uint16_t new_seed_time_ms(int channel) const;
};

// Empty when shorter than minimum (51, or 89 for the 2B form).
std::optional<TkCalcData2> decode_tk_calc_data2(std::span<const uint8_t> answer, std::size_t minimum);

// A record of the old layout moved into the current one.
std::array<uint8_t, kTkRumRecordSize> tk_rum_record_from_old(std::span<const uint8_t, kTkRumRecordSize> old);

inline bool tk_rum_record_valid(std::span<const uint8_t, kTkRumRecordSize> record) { return (record[4] & 0x80u) != 0; }
inline int tk_rum_record_channel(std::span<const uint8_t, kTkRumRecordSize> record) { return record[0]; }

// A 32-byte row-unit record; the planter row is left to the caller.
ConnectorRowUnitRecord decode_tk_rum_record(std::span<const uint8_t, kTkRumRecordSize> record);

// The gateway's row-status and singulation answer.
struct TkRowStatusAnswer {
  std::array<uint16_t, 8> singulation{};
  uint16_t status_mask = 0;    // byte 14: the channel's status bit 4
  uint16_t planting_mask = 0;  // byte 16: the channel's planting bit 1
  uint8_t aux_type = 0;
  uint8_t aux_value = 0;
};

// Empty when fewer than 20 bytes.
std::optional<TkRowStatusAnswer> decode_tk_row_status(std::span<const uint8_t> answer);

// A row's status byte after the answer: bits 3-5 cleared, bit 4 from the
// status mask, bit 1 from the planting mask.
uint8_t tk_row_status_byte(uint8_t old, int channel, const TkRowStatusAnswer& answer);

// One active planter row's new-seed figures for the summary.
struct TkNewSeedRow {
  uint16_t shaft_word = 0;
  float seconds = 0.0f;
};

struct TkNewSeedSummary {
  int tier = 0;
  int average_time = 0;
  float average_seconds = 0.0f;
  bool fast = false;  // some row counted has a time below 1500
};

// Over rows whose 14-bit time is not 0: at the highest tier above 0 the
// averages of that tier's rows, at tier 0 the row with the smallest time
// (the first on ties). fast only when ready_sent. All 0 without such rows.
TkNewSeedSummary summarise_tk_new_seeds(std::span<const TkNewSeedRow> rows, bool ready_sent);

// The planter rows of the simulated row table's off entries (every entry
// when all_off): entry i stands for rows i x k to i x k + k - 1 with
// k = row_count / n; nothing for an empty table or one of more entries
// than rows.
std::bitset<kTkRecordRows> tk_demo_rows_off(std::span<const int32_t> table, int row_count, bool all_off);
