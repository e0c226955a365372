// A Nimbrel module's log data answers as the data processing thread gets
// them: one page of a log, and the hour counters.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "packets/dc_nimbrel_packets.h"

struct NimbrelLogRow {
  uint16_t index;
  std::array<int16_t, 4> values;
};

// Log, page, the module's total and the rows that fit the packet; the
// entry count byte says count, or the number of rows when count < 0.
inline ThreadComm::DcKvLogDataPacket nimbrel_log_page(uint8_t log, uint16_t page, uint16_t total,
                                                      const std::vector<NimbrelLogRow>& rows, int count = -1) {
  ThreadComm::DcKvLogDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA;
  packet.data[0] = log;
  packet.data[1] = static_cast<uint8_t>(count < 0 ? static_cast<int>(rows.size()) : count);
  std::memcpy(&packet.data[2], &page, 2);
  std::memcpy(&packet.data[4], &total, 2);
  std::size_t at = 8;
  for (const NimbrelLogRow& row : rows) {
    if (at + 10 > sizeof packet.data) break;
    std::memcpy(&packet.data[at], &row.index, 2);
    std::memcpy(&packet.data[at + 2], row.values.data(), 8);
    at += 10;
  }
  return packet;
}

inline ThreadComm::DcKvLogDataPacket nimbrel_hour_counters(const std::array<uint16_t, 16>& words) {
  ThreadComm::DcKvLogDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA;
  packet.data[0] = 5;
  std::memcpy(&packet.data[2], words.data(), sizeof words);
  return packet;
}
