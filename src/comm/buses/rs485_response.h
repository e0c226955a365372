// The check of the bytes one row-bus read brings for a periph awaiting a
// response: find the start byte, keep a partial frame for the next read,
// and check the header CRC, the address, the data lengths and the data
// CRCs. Pure: it changes only the periph's response and partial_len, and
// the bus logs and counts what it reports.
#pragma once

#include <cstdint>
#include <span>

#include "comm/periph/rs485_periph.h"

namespace Comm {

inline constexpr int kRs485MaxData2 = 144;
inline constexpr int kRs485MaxData3 = 78;

struct Rs485CheckRules {
  // Outside simulation mode the header CRC and the address are checked.
  bool check_header = true;
  // Request byte 1: the address the response must carry.
  uint8_t address = 0;
};

struct Rs485Check {
  bool good = false;
  // One bit (1 << Rs485Window) per statistics event the attempt records.
  uint32_t events = 0;
  // Bytes of the frame from its start byte on (after a kept partial, the total).
  int count = 0;
  // The frame's size by its two data lengths.
  int expected = 0;
  int data2_len = 0;
  int data3_len = 0;
  uint16_t data2_calc = 0;
  uint16_t data2_received = 0;
  uint16_t data3_calc = 0;
  uint16_t data3_received = 0;

  bool has(Rs485Window window) const { return (events & (1u << window)) != 0; }
};

// The frame size that data-2 and data-3 lengths give: 26 + each block and
// its 2 CRC bytes when the block is not empty.
int rs485_response_size(int data2_len, int data3_len);

// Checks bytes (the whole read, possibly empty) against periph's response
// state. A read that completes a kept partial is appended to it and is not
// tested for being partial again; missing bytes then show as CRC failures.
Rs485Check check_rs485_response(std::span<const uint8_t> bytes, rs485_periph& periph, const Rs485CheckRules& rules);

// The data-2 block of a checked response: from byte 26, its length in
// header byte 22, cut to the response buffer.
std::span<const uint8_t> rs485_data2(const rs485_periph& periph);

// The data-3 block: behind data-2 and its CRC (from byte 26 when data-2 is
// empty), its length in header byte 23, cut to the response buffer.
std::span<const uint8_t> rs485_data3(const rs485_periph& periph);

}  // namespace Comm
