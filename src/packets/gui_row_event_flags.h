// GUI_DATA_IN_SRM_EVENTS: the row event flags, one byte per event code,
// planter row (0 to 54) and, for two groups of codes, instance; non-zero
// means the event is active there. Posted whole, the record at offset 4.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRowEventFlagsSize = 21'450;
inline constexpr int kRowEventRows = 55;

struct RowEventFlags {
  std::array<int8_t, kRowEventFlagsSize> bytes;
};
static_assert(sizeof(RowEventFlags) == kRowEventFlagsSize);

// The flag of (code, row, instance). A row outside 0..54 or a code of no
// block gives 0. The two groups with instances give that instance's byte
// for instance 0 or 1 (and 2 for codes 1032..1047), else 1 when any of the
// row's instance bytes is set (callers pass -1 for "any").
inline int row_event_flag(const RowEventFlags& flags, int32_t code, int32_t row, int32_t instance) {
  if (row < 0 || row >= kRowEventRows) return 0;
  struct Block {
    int32_t first_code;
    int32_t last_code;
    int32_t first_byte;
    int32_t bytes_per_row;
  };
  static constexpr std::array<Block, 6> kSingle{{{900, 937, 0, 38},
                                                 {1000, 1031, 2090, 32},
                                                 {1064, 1099, 6490, 36},
                                                 {1200, 1253, 8470, 54},
                                                 {1264, 1266, 11440, 3},
                                                 {1364, 1373, 18645, 10}}};
  const auto at = [&flags](int32_t offset) { return static_cast<int>(flags.bytes[static_cast<std::size_t>(offset)]); };
  for (const Block& block : kSingle) {
    if (code < block.first_code || code > block.last_code) continue;
    return at(block.first_byte + row * block.bytes_per_row + (code - block.first_code));
  }
  if (code >= 1032 && code <= 1047) {
    const int32_t c = code - 1032;
    const int first = at(3850 + row * 32 + c);
    const int second = at(3850 + row * 32 + 16 + c);
    const int third = at(5610 + row * 16 + c);
    if (instance == 0) return first;
    if (instance == 1) return second;
    if (instance == 2) return third;
    return first != 0 || second != 0 || third != 0 ? 1 : 0;
  }
  if (code >= 1300 && code <= 1363) {
    const int32_t c = code - 1300;
    const int first = at(11605 + row * 128 + c);
    const int second = at(11605 + row * 128 + 64 + c);
    if (instance == 0) return first;
    if (instance == 1) return second;
    return first != 0 || second != 0 ? 1 : 0;
  }
  return 0;
}
