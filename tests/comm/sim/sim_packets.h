// Test helpers for the simulated modules: building the InCab packets the
// display sends and reading the fields of the packets a module delivers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_periph.h"

namespace sim_test {

// A CAN message of key to destination with data, as the display sends it.
inline std::vector<uint8_t> display_message(uint32_t key, uint8_t destination, std::vector<uint8_t> data = {}) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, key);
  Comm::set_j1939_destination(packet, destination);
  Comm::set_incab_id(packet, Comm::incab_id(packet) | (uint32_t{15} << 28));
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

// A packet of id with data, length byte set, CRCs left zero.
inline std::vector<uint8_t> incab_test_packet(uint32_t id, std::vector<uint8_t> data = {}) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

// The next packet of periph at now_us, or nothing.
inline std::optional<Comm::SimPacket> next_of(Comm::SimPeriph& periph, uint64_t now_us) {
  Comm::SimPacket packet{};
  if (!periph.next_packet(now_us, packet)) return std::nullopt;
  return packet;
}

inline std::vector<uint8_t> data_of(const Comm::SimPacket& packet) {
  const std::span<const uint8_t> data = Comm::incab_data(packet);
  return {data.begin(), data.end()};
}

}  // namespace sim_test
