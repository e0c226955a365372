// Stand-ins for the display-unit gateway driver's tests: a programmer that
// records what it is told and answers as the test sets, and builders of the
// packets the DUG sends and of what the driver writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/gateways/gateway_programmer.h"

namespace dug_test {

class RecordingProgrammer final : public Comm::GatewayProgrammer {
 public:
  void reset(int64_t /*now_us*/) override { ++resets; }
  void add_device(int address, uint64_t /*serial*/) override { listed.push_back(address); }
  void process_packet(std::span<const uint8_t> packet, int64_t /*now_us*/) override {
    processed.push_back(Comm::can_key(Comm::incab_id(packet)));
  }
  int run(std::span<uint8_t> packet, int64_t /*now_us*/) override {
    if (queued.empty() || packet.size() < queued.size()) return 0;
    std::copy(queued.begin(), queued.end(), packet.begin());
    const auto length = static_cast<int>(queued.size());
    queued.clear();
    return length;
  }
  bool is_device_current(int /*address*/) override { return current; }
  bool is_device_in_programming(int /*address*/) const override { return in_programming; }
  int get_progress(int /*address*/) const override { return progress; }
  Comm::FirmwareVersion get_version(int device_type) const override {
    return device_type == version_type ? version : Comm::FirmwareVersion{};
  }

  int resets = 0;
  std::vector<int> listed;
  std::vector<uint32_t> processed;
  std::vector<uint8_t> queued;
  bool current = false;
  bool in_programming = false;
  int progress = 0;
  int version_type = -1;
  Comm::FirmwareVersion version;
};

// A packet of the DUG (group 15, source 13) with key and data.
inline std::vector<uint8_t> dug_packet(uint32_t key, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + 2);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_incab_id(packet, 0xF0000000u | (13u << 16));
  Comm::set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  Comm::complete_incab_packet(packet);
  return packet;
}

// A J1939 request for key.
inline std::vector<uint8_t> request_for(uint32_t key) {
  if (key >= 0xF000) {
    return dug_packet(0xEA, {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key >> 16)});
  }
  return dug_packet(0xEA, {0, static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8)});
}

// What one get_write_data call wrote.
struct Written {
  int length = 0;
  uint32_t id = 0;
  uint32_t key = 0;
  std::vector<uint8_t> data;
};

inline Written read_written(std::span<const uint8_t> packet, int length) {
  Written written;
  written.length = length;
  if (length <= 0) return written;
  written.id = Comm::incab_id(packet);
  written.key = Comm::can_key(written.id);
  const std::span<const uint8_t> data = Comm::incab_data(packet.first(static_cast<std::size_t>(length)));
  written.data.assign(data.begin(), data.end());
  return written;
}

}  // namespace dug_test
