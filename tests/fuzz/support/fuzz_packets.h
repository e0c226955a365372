// Helpers of the fuzz targets that feed fixed-size packets to the data
// processing thread's objects: a packet from the input's next bytes, and
// emptying the inboxes those objects post to.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

#include "packets/gui_config_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace fuzz {

// A packet of this type from the input's next bytes, zero-filled when they run out.
template <typename Packet>
Packet packet_from_input(FuzzedDataProvider& input) {
  Packet packet{};
  const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof(Packet));
  if (!bytes.empty()) std::memcpy(&packet, bytes.data(), bytes.size());
  return packet;
}

// Releases whatever the GUI and command inboxes hold, so a long run does not pile up posts.
inline void drain_gui_and_commands() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

}  // namespace fuzz
