// The inbox of the mapping I/O thread: class packets from their own pool,
// posted by any thread, taken by that thread alone.
#pragma once

#include "thread_comm/queue_packet.h"

namespace ThreadComm {

struct mapping_io_in_queue_tag {};

PacketPool& mapping_io_packet_pool();

template <>
inline PacketPool& queue_packet_pool<mapping_io_in_queue_tag>() {
  return mapping_io_packet_pool();
}

using MappingIoInPacket = QueuePacket<mapping_io_in_queue_tag>;

// Never blocks.
void mapping_io_in_post(MappingIoInPacket* packet);
// The oldest packet, or null; never waits.
MappingIoInPacket* mapping_io_in_pop();
// The oldest packet, waiting up to timeout_ms (kWaitForever: no limit).
MappingIoInPacket* mapping_io_in_wait_pop(int64_t timeout_ms);

}  // namespace ThreadComm
