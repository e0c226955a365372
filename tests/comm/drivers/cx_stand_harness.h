// The test stand's row-module driver on a simulated row module at the end
// of the daisy chain, stepped in 10 ms frames, with the DC packets it posts
// kept and the module-reset requests counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "comm/sim/sim_srm_chain.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace cx_stand_test {

using Bytes = std::vector<uint8_t>;

inline constexpr int64_t kFrameUs = 10'000;
inline constexpr uint64_t kModuleSerial = 0x123456789ABCull;

// A message of the module at source with key and data, as the gateway delivers it.
inline Bytes module_message(uint32_t key, Bytes data, uint8_t source = 32) {
  Bytes packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, key);
  Comm::set_incab_id(packet, Comm::incab_id(packet) | (uint32_t{15} << 28) | (uint32_t{source} << 16));
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

inline Bytes data_of(const Bytes& packet) {
  const auto data = Comm::incab_data(packet);
  return {data.begin(), data.end()};
}

inline uint32_t key_of(const Bytes& packet) { return Comm::can_key(Comm::incab_id(packet)); }

class CxStandHarness : public ::testing::Test {
 protected:
  CxStandHarness() {
    take_log_lines();
    link_test::KeptDcPackets::clear();
    chain_.add(kModuleSerial, Comm::FirmwareVersion{});
  }
  ~CxStandHarness() override { link_test::KeptDcPackets::clear(); }

  void start() {
    stand_.set_system_mode(Comm::kTestStandSystemMode);
    stand_.enable(1);
  }

  // One frame: the module's packets to the driver, the driver's to the
  // module (when connected), then 10 ms on. With a stop state, the frame
  // ends without moving the clock as soon as the driver enters it; true then.
  bool frame(bool connected = true, int stop_state = -1) {
    Comm::SimPacket in{};
    while (connected && chain_.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) {
      stand_.process_read_data(in);
      if (stand_.state() == stop_state) return true;
    }
    Comm::SimPacket out{};
    while (const int length = stand_.get_write_data(out)) {
      sent_.emplace_back(out.begin(), out.begin() + length);
      if (connected) chain_.receive(sent_.back());
      if (stand_.state() == stop_state) return true;
    }
    clock_.advance_us(kFrameUs);
    return stand_.state() == stop_state;
  }

  // Frames with the module connected until the driver enters state; false
  // when it does not within 20 s.
  bool run_to(Comm::CxUltraSrmState state) {
    if (stand_.state() == state) return true;
    for (int step = 0; step < 2000; ++step) {
      if (frame(true, state)) return true;
    }
    return false;
  }

  void run_for(int64_t duration_us, bool connected = true) {
    const int64_t end = clock_.monotonic_us() + duration_us;
    while (clock_.monotonic_us() < end) frame(connected);
  }

  void receive(const Bytes& packet) { stand_.process_read_data(packet); }

  // The bodies of type posted since the last take (all posts are dropped).
  std::vector<Bytes> take_dc(int32_t type) {
    std::vector<Bytes> taken;
    for (const Bytes& body : link_test::KeptDcPackets::posted) {
      if (ThreadComm::dc_body_type(body) == type) taken.push_back(body);
    }
    link_test::KeptDcPackets::clear();
    return taken;
  }

  template <typename Packet>
  static Bytes body_of(const Packet& packet) {
    Bytes bytes(sizeof packet);
    std::memcpy(bytes.data(), &packet, sizeof packet);
    return bytes;
  }

  ManualClock clock_{50'000'000};
  Comm::DcPoster poster_{link_test::KeptDcPackets::inbox()};
  int reset_requests_ = 0;
  Comm::CXUltraSrm stand_{{clock_, poster_, [this] { ++reset_requests_; }}};
  Comm::SimSrmChain chain_;
  std::vector<Bytes> sent_;
};

}  // namespace cx_stand_test
