// The packet log line of the gateway link and the choice of the packets the
// dump options select.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

// Directions of log_incab_packet.
inline constexpr int kPacketSent = 1;
inline constexpr int kPacketReceived = -1;
inline constexpr int kPacketUnstated = 0;

// Logs "<prefix>InCabPacket: data_len = n, <description>{ <data bytes> }<dump>"
// (data bytes only for lengths 1 to 64). The dump is the payload text of the
// installed dump hook, empty without one.
void log_incab_packet(std::span<const uint8_t> packet, const char* prefix, int direction);

// The payload text of a packet with the given message key and direction.
using PacketDumpHook = std::string (*)(uint32_t key, int direction, std::span<const uint8_t> packet);
// Installs the hook (null for none); returns the one it replaces.
PacketDumpHook set_packet_dump_hook(PacketDumpHook hook);

// True when a dump option selects the id: d_packet_all or d_detailed_log,
// d_packet_incab (group 0), d_packet_tk (group 1 sub 0), d_packet_nbm
// (group 1 sub 1), d_packet_can (group 15), or a non-zero d_packet_id equal
// to the id masked by d_packet_mask.
bool packet_dump_selected(uint32_t id);

}  // namespace Comm
