// Reads back what sources posted to the data logging inbox, which has no
// writer thread in the tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "datalog/data_log_packet.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

// One packet posted to the data logging inbox.
struct LogPacket {
  int32_t type;
  int32_t flags;
  std::string name;
  std::string text;
  bool operator==(const LogPacket&) const = default;
};

inline void PrintTo(const LogPacket& packet, std::ostream* out) {
  *out << "{" << packet.type << ", " << packet.flags << ", " << packet.name << ", \"" << packet.text << "\"}";
}

// Takes every packet off the inbox.
inline std::vector<LogPacket> take_data_log_packets() {
  std::vector<LogPacket> packets;
  while (void* raw = ThreadComm::logging_in_pop()) {
    const auto* packet = static_cast<const DataLogPacket*>(raw);
    packets.push_back({packet->type, packet->flags, std::string(packet->name()), std::string(packet->text())});
    release_packet(raw);
  }
  return packets;
}
