// The payload texts that end the packet log lines of the row modules' CAN
// messages, of the commands the display sends them and of two messages of
// the display-unit gateway.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

// The text for an InCab packet with its message key and log direction
// (kPacketSent, kPacketReceived, kPacketUnstated). Empty unless the packet
// has a CAN key (group 15, or any id under the option omap) with a layout.
// Fields past the packet's data length read as 0.
std::string dump_packet_payload(std::span<const uint8_t> packet, uint32_t key, int direction);

}  // namespace Comm
