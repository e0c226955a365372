// The frame of the display-unit gateway link, before stuffing (little-endian):
// 0 start byte 0xD4, 1-2 total length L (9 + data length), 3 source address,
// 4 PDU specific, 5 PDU format, 6 flags (bit 0 data page, bits 2-4 priority,
// bits 5-7 bus), 7 data, L-2 CRC over bytes 1 to L-3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

inline constexpr std::size_t kDugMaxFrameLength = 73;
// The shortest length field the reader takes: the length bytes and the CRC.
inline constexpr std::size_t kDugMinLengthField = 5;
inline constexpr std::size_t kDugHeaderLength = 7;

// The length field L; 0 when the frame is too short to hold it.
std::size_t dug_length_field(std::span<const uint8_t> frame);
// True when frame holds L bytes (5 to 73) and the CRC over bytes 1 to L-3
// equals bytes L-2 and L-1.
bool dug_crc_ok(std::span<const uint8_t> frame);
// Sets the start byte and the CRC; false (nothing changed) when frame holds
// fewer than L bytes or L is outside 5 to 73.
bool complete_dug_frame(std::span<uint8_t> frame);
// Logs "DUGPacket(direction): id = ... bus=... pri=... { data }".
void log_dug_packet(std::span<const uint8_t> frame, const char* direction);

}  // namespace Comm
