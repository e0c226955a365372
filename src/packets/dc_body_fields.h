// Reading one field of a DC body at its byte offset, for the few packets
// whose readers take single fields rather than a laid-out struct. The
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

}  // namespace ThreadComm
