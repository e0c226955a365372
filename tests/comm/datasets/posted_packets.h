// Test helper for the data sets that post packets: a DC poster over a
// recording inbox, and the planter control inbox drained before and after
// each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

class PostedPackets {
 public:
  PostedPackets() {
    link_test::KeptDcPackets::clear();
    drain_planter_control();
  }
  ~PostedPackets() {
    link_test::KeptDcPackets::clear();
    drain_planter_control();
  }
  PostedPackets(const PostedPackets&) = delete;
  PostedPackets& operator=(const PostedPackets&) = delete;

  Comm::DcPoster& poster() { return poster_; }

  // The DC bodies posted since the last call.
  std::vector<std::vector<uint8_t>> take_dc() {
    std::vector<std::vector<uint8_t>> taken;
    taken.swap(link_test::KeptDcPackets::posted);
    return taken;
  }

  // The planter control packets posted since the last call, read as Packet.
  template <typename Packet>
  std::vector<Packet> take_planter_control() {
    std::vector<Packet> taken;
    while (void* record = ThreadComm::planter_control_in_try_pop()) {
      Packet packet;
      std::memcpy(&packet, record, sizeof packet);
      taken.push_back(packet);
      release_planter_control_packet(record);
    }
    return taken;
  }

  // The planter control packets of one type posted since the last call; the
  // others are released unread, since they may be shorter than Packet.
  template <typename Packet>
  std::vector<Packet> take_planter_control(int32_t type) {
    std::vector<Packet> taken;
    while (void* record = ThreadComm::planter_control_in_try_pop()) {
      if (*static_cast<const int32_t*>(record) == type) {
        Packet packet;
        std::memcpy(&packet, record, sizeof packet);
        taken.push_back(packet);
      }
      release_planter_control_packet(record);
    }
    return taken;
  }

 private:
  static void drain_planter_control() {
    while (void* record = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(record);
  }

  Comm::DcPoster poster_{link_test::KeptDcPackets::inbox()};
};

// The value of type T at offset of a posted body.
template <typename T>
T body_value(const std::vector<uint8_t>& body, std::size_t offset) {
  T value{};
  if (offset + sizeof value <= body.size()) std::memcpy(&value, body.data() + offset, sizeof value);
  return value;
}

// A DC body read as its layout; a failure when the sizes differ.
template <typename Packet>
Packet packet_of(const std::vector<uint8_t>& body) {
  Packet packet{};
  EXPECT_EQ(body.size(), sizeof packet);
  std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
  return packet;
}

// The types of DC bodies, in order.
inline std::vector<int32_t> types_of(const std::vector<std::vector<uint8_t>>& bodies) {
  std::vector<int32_t> types;
  for (const auto& body : bodies) types.push_back(body_value<int32_t>(body, 0));
  return types;
}
