// The bytes of a packet laid out as a plain struct, for posting it.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

template <typename Packet>
std::span<const uint8_t> packet_bytes(const Packet& packet) {
  static_assert(std::is_trivially_copyable_v<Packet>);
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}
