// The packet of the Connect gateway link (little-endian, no start byte, no
// stuffing, no CRC): 0-1 header word (bits 0-3 version 1, bits 4-15 total
// length 12 to 76), 2 source address, 3 destination address, 4 priority,
// 5 bus (bit 0), 6 reserved, 7 data length n (0 to 64), 8-11 message id,
// 12 data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

inline constexpr std::size_t kConnectHeaderWordLength = 2;
inline constexpr std::size_t kConnectHeaderLength = 12;
inline constexpr std::size_t kConnectMaxPacketLength = 76;
inline constexpr int kConnectVersion = 1;

constexpr int connect_version(uint16_t header_word) { return header_word & 0xF; }
constexpr std::size_t connect_length(uint16_t header_word) { return header_word >> 4; }

// Logs "text: id=... src=... dst=... bus=... pri=... { data }"; the data
// shown is bounded by the bytes the packet holds.
void log_gateway_message(std::span<const uint8_t> packet, const char* text);

}  // namespace Comm
