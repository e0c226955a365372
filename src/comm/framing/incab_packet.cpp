// The InCab packet's fields, CRCs and CAN message numbers.
#include "comm/framing/incab_packet.h"

#include <algorithm>

#include "comm/drivers/driver.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/crc16.h"

namespace Comm {

namespace {

constexpr std::size_t kIdOffset = 2;
constexpr std::size_t kHeaderCrcOffset = 6;

uint16_t load_le16(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void store_le16(std::span<uint8_t> bytes, std::size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool is_pdu1_key(uint32_t key) { return key < kPdu2FirstFormat || (key >= 256 && key < 256 + kPdu2FirstFormat); }
bool is_pdu2_key(uint32_t key) { return (key >= 0xF000 && key <= 0xFFFF) || (key >= 0x1F000 && key <= 0x1FFFF); }

}  // namespace

std::optional<uint32_t> requested_number(std::span<const uint8_t> request_data) {
  if (request_data.size() < 3) return std::nullopt;
  const uint32_t format = request_data[1];
  const uint32_t page = request_data[2] & 1u;
  if (format < kPdu2FirstFormat) return page * 256 + format;
  return page * 65536 + format * 256 + request_data[0];
}

MessageKind message_kind(uint32_t id) {
  switch (incab_group(id)) {
    case kIdGroupCan: return MessageKind::kCan;
    case kIdGroupGateway: return MessageKind::kIncab;
    case kIdGroupRs485:
      if (incab_sub(id) == 0) return MessageKind::kTessikConnector;
      if (incab_sub(id) == 1) return MessageKind::kNimbrel;
      return MessageKind::kUnknown;
    default: return MessageKind::kUnknown;
  }
}

uint32_t incab_id(std::span<const uint8_t> packet) {
  if (packet.size() < kIdOffset + 4) return 0;
  uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) id |= static_cast<uint32_t>(packet[kIdOffset + i]) << (8 * i);
  return id;
}

void set_incab_id(std::span<uint8_t> packet, uint32_t id) {
  if (packet.size() < kIdOffset + 4) return;
  for (std::size_t i = 0; i < 4; ++i) packet[kIdOffset + i] = static_cast<uint8_t>(id >> (8 * i));
}

int incab_data_length(std::span<const uint8_t> packet) { return packet.size() > 1 ? packet[1] : 0; }

std::size_t packet_length(std::span<const uint8_t> packet) {
  const int n = incab_data_length(packet);
  return n == 0 ? kIncabHeaderLength : kIncabHeaderLength + static_cast<std::size_t>(n) + 2;
}

std::span<const uint8_t> incab_data(std::span<const uint8_t> packet) {
  if (packet.size() <= kIncabHeaderLength) return {};
  const std::size_t held = packet.size() - kIncabHeaderLength;
  return packet.subspan(kIncabHeaderLength, std::min(held, static_cast<std::size_t>(incab_data_length(packet))));
}

bool holds_incab_data(std::span<const uint8_t> packet) {
  if (packet.size() < kIncabHeaderLength) return false;
  const int n = incab_data_length(packet);
  return n <= kIncabMaxDataLength && packet.size() >= kIncabHeaderLength + static_cast<std::size_t>(n);
}

bool complete_incab_packet(std::span<uint8_t> packet) {
  const int n = incab_data_length(packet);
  if (packet.size() < kIncabHeaderLength || n > kIncabMaxDataLength || packet.size() < packet_length(packet)) {
    return false;
  }
  packet[0] = kFrameStartByte;
  store_le16(packet, kHeaderCrcOffset, crc16_ccitt(packet.subspan(1, 5)));
  if (n > 0) {
    const auto count = static_cast<std::size_t>(n);
    store_le16(packet, kIncabHeaderLength + count, crc16_ccitt(packet.subspan(kIncabHeaderLength, count)));
  }
  return true;
}

bool incab_header_crc_ok(std::span<const uint8_t> packet) {
  return packet.size() >= kIncabHeaderLength && crc16_ccitt(packet.subspan(1, 5)) == load_le16(packet, kHeaderCrcOffset);
}

bool incab_data_crc_ok(std::span<const uint8_t> packet) {
  const auto count = static_cast<std::size_t>(incab_data_length(packet));
  if (packet.size() < kIncabHeaderLength + count + 2) return false;
  return crc16_ccitt(packet.subspan(kIncabHeaderLength, count)) == load_le16(packet, kIncabHeaderLength + count);
}

void set_j1939_pgn(std::span<uint8_t> packet, uint32_t key) {
  uint32_t id = incab_id(packet);
  const uint32_t page_bit = uint32_t{1} << 26;
  if (is_pdu1_key(key)) {
    id = (id & ~(0xFF00u | page_bit)) | ((key & 0xFF) << 8) | (((key >> 8) & 1) << 26);
  } else if (is_pdu2_key(key)) {
    id = (id & ~(0xFFFFu | page_bit)) | (key & 0xFFFF) | (((key >> 16) & 1) << 26);
  } else {
    debug_printf(DLOG_TS "Warning, invalid PGN: 0x%x\n", get_current_time_us(), key);
    return;
  }
  set_incab_id(packet, id);
}

void set_j1939_destination(std::span<uint8_t> packet, uint8_t address) {
  const uint32_t id = incab_id(packet);
  if (is_pdu2(id)) return;
  set_incab_id(packet, (id & ~0xFFu) | address);
}

int write_can_message(std::span<uint8_t> packet, uint32_t key, std::span<const uint8_t> data) {
  const bool fits = data.size() <= static_cast<std::size_t>(kIncabMaxDataLength) &&
                    packet.size() >= kIncabHeaderLength + data.size() + 2;
  if (!fits) return 0;
  packet[1] = static_cast<uint8_t>(data.size());
  set_incab_id(packet, static_cast<uint32_t>(kIdGroupCan) << 28);
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return static_cast<int>(packet_length(packet));
}

}  // namespace Comm
