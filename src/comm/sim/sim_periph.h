// The base of the simulated modules: each answers the InCab packets the
// display sends (handle_packet) and hands out its own packets, one per
// call, through next_packet. Packets wait in an immediate queue, delivered
// first and in order, and in a timed queue delivered once due (equal due
// times keep their order). On the way out every packet is stamped with the
// module's group, and its source address or sub-address as the group wants.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <span>

#include "comm/framing/incab_packet.h"

namespace Comm {

using SimPacket = std::array<uint8_t, kIncabMaxPacketLength>;

// The sub-address of a module that has none.
inline constexpr uint8_t kNoSimSubAddress = 0xFF;

class SimPeriph {
 public:
  SimPeriph(uint8_t group, uint8_t sub_address, uint8_t address)
      : group_(group), sub_address_(sub_address), address_(address) {}
  virtual ~SimPeriph() = default;
  SimPeriph(const SimPeriph&) = delete;
  SimPeriph& operator=(const SimPeriph&) = delete;

  // A packet the display sent; the base ignores it.
  virtual void handle_packet(std::span<const uint8_t> /*packet*/) {}
  // Copies the next packet due at now_us into out, stamped; false when none
  // is due or out holds fewer than 74 bytes (the packet then stays queued).
  virtual bool next_packet(uint64_t now_us, std::span<uint8_t> out);

  uint8_t group() const { return group_; }
  uint8_t sub_address() const { return sub_address_; }
  uint8_t address() const { return address_; }

 protected:
  void queue_now(const SimPacket& packet) { immediate_.push_back(packet); }
  void set_address(uint8_t address) { address_ = address; }
  void queue_at(uint64_t due_us, const SimPacket& packet) { timed_.emplace(due_us, packet); }
  // Puts the module's group and address into the packet's id.
  void stamp(std::span<uint8_t> packet) const;

 private:

  uint8_t group_;
  uint8_t sub_address_;
  uint8_t address_;
  std::deque<SimPacket> immediate_;
  std::multimap<uint64_t, SimPacket> timed_;
};

}  // namespace Comm
