// Reading a DC body as its laid-out packet struct, or one field of it at
// its byte offset for the few packets whose readers take single fields. The
// sender allocates every body at its type's full size.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

template <typename T>
T dc_body_field(const DcBodyHeader& body, std::size_t offset) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value{};
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&body) + offset, sizeof value);
  return value;
}

// The body whose header this is, as the packet struct of its type; Packet
// starts with its DcBodyHeader.
template <typename Packet>
const Packet& dc_body_as(const DcBodyHeader& body) {
  static_assert(offsetof(Packet, header) == 0);
  return *reinterpret_cast<const Packet*>(&body);
}

}  // namespace ThreadComm
