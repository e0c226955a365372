// The InCab packet, the one packet form of the gateway link, and its 32-bit
// id word. Layout (little-endian): 0 start byte 0xD4, 1 data length n (0 to
// 64), 2-5 id word, 6-7 header CRC over bytes 1-5, then n data bytes and,
// when n is not 0, their CRC. Id word: bits 0-15 pgn (for CAN: PDU specific
// in 0-7, PDU format in 8-15), 16-23 source address, 24-27 sub (for CAN: bit
// 26 data page, bit 27 CAN bus), 28-31 group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/framing/byte_stuffing.h"

namespace Comm {

inline constexpr std::size_t kIncabHeaderLength = 8;
inline constexpr int kIncabMaxDataLength = 64;
inline constexpr std::size_t kIncabMaxPacketLength = 74;

// The PDU format at and above which a CAN message is broadcast (PDU2).
inline constexpr int kPdu2FirstFormat = 240;
// The PDU format of a J1939 request.
inline constexpr int kJ1939RequestFormat = 0xEA;

constexpr int incab_group(uint32_t id) { return static_cast<int>(id >> 28); }
constexpr int incab_sub(uint32_t id) { return static_cast<int>((id >> 24) & 0xF); }
constexpr int incab_src_addr(uint32_t id) { return static_cast<int>((id >> 16) & 0xFF); }
constexpr int incab_pgn(uint32_t id) { return static_cast<int>(id & 0xFFFF); }
constexpr int pdu_format(uint32_t id) { return static_cast<int>((id >> 8) & 0xFF); }
constexpr int pdu_specific(uint32_t id) { return static_cast<int>(id & 0xFF); }
constexpr int data_page(uint32_t id) { return static_cast<int>((id >> 26) & 1); }
constexpr int can_bus(uint32_t id) { return static_cast<int>((id >> 27) & 1); }
constexpr uint32_t with_can_bus(uint32_t id, int bus) {
  return (id & ~(uint32_t{1} << 27)) | (static_cast<uint32_t>(bus & 1) << 27);
}
constexpr bool is_pdu2(uint32_t id) { return pdu_format(id) >= kPdu2FirstFormat; }

// The CAN key: data page * 256 + PDU format for a PDU1 message, data page *
// 65536 + PDU format * 256 + PDU specific for a PDU2 message.
constexpr uint32_t can_key(uint32_t id) {
  const auto page = static_cast<uint32_t>(data_page(id));
  const auto format = static_cast<uint32_t>(pdu_format(id));
  if (format < kPdu2FirstFormat) return page * 256 + format;
  return page * 65536 + format * 256 + static_cast<uint32_t>(pdu_specific(id));
}

// The CAN key a J1939 request asks for, from its first three data bytes
// (PDU specific, PDU format, data page in bit 0); nothing for fewer bytes.
std::optional<uint32_t> requested_number(std::span<const uint8_t> request_data);

// The family of an id.
enum class MessageKind { kUnknown = 0, kCan = 1, kIncab = 2, kTessikConnector = 3, kNimbrel = 4 };
MessageKind message_kind(uint32_t id);

// The id word of a packet; 0 when the packet is too short to hold one.
uint32_t incab_id(std::span<const uint8_t> packet);
void set_incab_id(std::span<uint8_t> packet, uint32_t id);

// The data length byte; 0 when the packet is empty.
int incab_data_length(std::span<const uint8_t> packet);
// The total length the length byte announces: n + 10 when n is not 0, else 8.
std::size_t packet_length(std::span<const uint8_t> packet);
// The data bytes the packet holds, at most the announced length.
std::span<const uint8_t> incab_data(std::span<const uint8_t> packet);
// True when the packet holds its header and all the data bytes its length
// byte announces, which is 64 at most.
bool holds_incab_data(std::span<const uint8_t> packet);

// Sets the start byte and both CRCs; false (nothing changed) when the length
// byte is above 64 or the packet is shorter than it announces.
bool complete_incab_packet(std::span<uint8_t> packet);
// The CRC over bytes 1-5 against bytes 6-7.
bool incab_header_crc_ok(std::span<const uint8_t> packet);
// The CRC over the data bytes against the two bytes after them.
bool incab_data_crc_ok(std::span<const uint8_t> packet);

// Writes a CAN key into the packet's id word: keys 0-239 and 256-495 set the
// PDU format and the data page, keys 0xF000-0xFFFF and 0x1F000-0x1FFFF the
// PDU format, PDU specific and data page. Any other key changes nothing and
// logs a warning.
void set_j1939_pgn(std::span<uint8_t> packet, uint32_t key);
// Sets the destination (PDU specific) of a PDU1 message; a PDU2 id is left alone.
void set_j1939_destination(std::span<uint8_t> packet, uint8_t address);

// Writes a CAN message of key with data into packet: the length byte, an id
// of group 15 and the data. Returns the packet length, or 0 with nothing
// written when the packet cannot hold it or data is longer than 64 bytes.
int write_can_message(std::span<uint8_t> packet, uint32_t key, std::span<const uint8_t> data);

}  // namespace Comm
