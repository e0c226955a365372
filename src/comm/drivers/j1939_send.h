// How the J1939 module drivers finish every message they send: group 15,
// the module's address as destination of a PDU1 message, and the transmit
// flag of the gateway header.
#pragma once

#include <cstdint>
#include <span>

#include "comm/framing/incab_packet.h"

namespace Comm {

inline constexpr uint32_t kJ1939TransmitFlag = uint32_t{1} << 27;

// Finishes the packet of size bytes for destination and returns size; 0
// (nothing changed) when size is not positive.
inline int finish_j1939_message(std::span<uint8_t> packet, int size, uint8_t destination) {
  if (size <= 0) return 0;
  const uint32_t id = (incab_id(packet) & 0x0FFFFFFFu) | (uint32_t{15} << 28) | kJ1939TransmitFlag;
  set_incab_id(packet, id);
  set_j1939_destination(packet, destination);
  return size;
}

}  // namespace Comm
