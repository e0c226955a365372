// The in-cab driver's test bench: a driver on a hand-moved clock in a
// working folder of its own, a kept DC inbox, the planter control and
// comm_in inboxes drained around each test, and the module's side of the
// link (packets to hand the driver, packets it writes read back).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/firmware/hex_text.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_driver.h"
#include "comm/gateways/incab_messages.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"

namespace incab_test {

// A packet the driver wrote: its id word and data.
struct Sent {
  uint32_t id = 0;
  std::vector<uint8_t> data;
};

// An InCab packet as the framing hands it over (CRCs are the framing's).
inline std::vector<uint8_t> module_packet(uint32_t id, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength, 0);
  packet[0] = 0xD4;
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_incab_id(packet, id);
  packet.insert(packet.end(), data.begin(), data.end());
  if (!data.empty()) packet.insert(packet.end(), {0, 0});
  return packet;
}

// A usable in-cab image of the given version (its CRC is the loader's).
inline std::vector<uint8_t> incab_image(uint8_t major, uint8_t minor, uint8_t patch) {
  std::vector<uint8_t> image(0x2B000, 0xFF);
  for (std::size_t a = 0x4000; a < 0x2AFF4; ++a) image[a] = static_cast<uint8_t>(a * 7 + (a >> 8));
  image[0x2AFF4] = 0xA6;
  image[0x2AFF5] = major;
  image[0x2AFF8] = minor;
  image[0x2AFF9] = patch;
  return image;
}

inline void drain_comm_in() {
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
}

class InCabTest : public testing::Test {
 protected:
  InCabTest() {
    reset_options_to_defaults();
    drain_comm_in();
    take_log_lines();
  }
  ~InCabTest() override {
    incab_.reset();
    reset_options_to_defaults();
    drain_comm_in();
    take_log_lines();
  }

  void write_image(const std::vector<uint8_t>& image) {
    std::filesystem::create_directories(dir_.file("firmware"));
    write_file_text(dir_.file("firmware/incab.hex"), hex_file_text(image));
  }

  // Builds the driver (loading whatever image the folder holds) and enables it.
  Comm::InCab& make() {
    incab_ = std::make_unique<Comm::InCab>(clock_, posted_.poster(), [this] { return link_ready_; });
    incab_->enable(1);
    return *incab_;
  }

  void receive(uint32_t id, const std::vector<uint8_t>& data) { incab_->process_read_data(module_packet(id, data)); }

  // One call of get_write_data with the bus's 74-byte buffer.
  std::optional<Sent> write_one() {
    std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength, 0);
    const int length = incab_->get_write_data(buffer);
    if (length <= 0) return std::nullopt;
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(buffer));
    const std::span<const uint8_t> data = Comm::incab_data(std::span<const uint8_t>(buffer).first(length));
    return Sent{Comm::incab_id(buffer), {data.begin(), data.end()}};
  }

  // What one frame of the bus takes: packets until the driver has none.
  std::vector<Sent> frame() {
    std::vector<Sent> sent;
    for (int i = 0; i < 10; ++i) {
      std::optional<Sent> one = write_one();
      if (!one) break;
      sent.push_back(*one);
    }
    return sent;
  }

  // The ids of one frame's packets.
  std::vector<uint32_t> frame_ids() {
    std::vector<uint32_t> ids;
    for (const Sent& sent : frame()) ids.push_back(sent.id);
    return ids;
  }

  // Answers the reset with the version the driver's image holds (0.0.0
  // without an image) and makes the module report its power-up status.
  void bring_to_running() {
    frame();
    const Comm::ImageVersion& image = incab_->firmware_version();
    answer_reset(image);
    receive(Comm::INCAB_PGN_SEND_POWERUP_STATUS, std::vector<uint8_t>(12, 0));
    ASSERT_EQ(incab_->state(), Comm::INCAB_STATE_RUNNING);
  }

  void answer_reset(const Comm::ImageVersion& version) {
    receive(Comm::INCAB_PGN_422_RESET_INCAB, {version.major, version.minor, version.patch,
                                              static_cast<uint8_t>(version.crc), static_cast<uint8_t>(version.crc >> 8)});
  }

  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_;
  PostedPackets posted_;
  bool link_ready_ = false;
  std::unique_ptr<Comm::InCab> incab_;
};

}  // namespace incab_test
