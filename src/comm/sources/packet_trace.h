// One scheduled packet of the scripted replay and its one-line text, used
// in the replay's log lines.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/framing/incab_packet.h"

namespace Comm {

inline constexpr uint32_t PACKET_TRACE_TYPE_UNKNOWN = 0;
inline constexpr uint32_t PACKET_TRACE_TYPE_INCAB = 1;

inline constexpr uint32_t PACKET_TRACE_DIRECTION_UNKNOWN = 0;
inline constexpr uint32_t PACKET_TRACE_DIRECTION_READ = 1;
inline constexpr uint32_t PACKET_TRACE_DIRECTION_WRITE = 2;

struct PacketTraceRecord {
  uint32_t type = PACKET_TRACE_TYPE_UNKNOWN;
  uint32_t direction = PACKET_TRACE_DIRECTION_UNKNOWN;
  // Due time, microseconds of the wall clock.
  uint64_t timestamp_us = 0;
  // Repeat period in microseconds; 0 for once.
  int64_t period_us = 0;
  // Deliveries still allowed; 0 for no limit.
  uint32_t limit = 0;
  // Bytes held in data.
  uint32_t length = 0;
  std::array<uint8_t, kIncabMaxPacketLength> data{};

  // The bytes held, never more than the record holds.
  std::span<const uint8_t> bytes() const {
    return std::span<const uint8_t>(data).first(std::min<std::size_t>(length, data.size()));
  }
};

// "type=... direction=... timestamp=..." then the period, the limit and the
// bytes: for an in-cab packet its fields (start byte only when bad, length,
// id description, CRCs when not 0, at most 64 data bytes, never past the
// bytes held), else " 0x" and all bytes in hexadecimal. With a startup
// time (not 0) the time stamp is printed raw with the seconds since startup.
std::string packet_trace_text(const PacketTraceRecord& record, uint64_t startup_us);

}  // namespace Comm
