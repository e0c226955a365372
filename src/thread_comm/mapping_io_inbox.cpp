/*
 * Gives one process-wide inbox and its packet pool typed access; both are built on first use.
 */
#include "thread_comm/mapping_io_inbox.h"

#include "thread_comm/inbox.h"

namespace ThreadComm {
namespace {

Inbox& mapping_io_queue() {
  static Inbox inbox;
  return inbox;
}

}  // namespace

PacketPool& mapping_io_packet_pool() {
  static PacketPool pool;
  return pool;
}

// The inbox carries void*, so the pointer goes in as QueuePacketBase* and must come out as that
// same type before the downcast. A null result stays null through the cast.
void mapping_io_in_post(MappingIoInPacket* packet) { mapping_io_queue().post(static_cast<QueuePacketBase*>(packet)); }

MappingIoInPacket* mapping_io_in_pop() {
  auto* base = static_cast<QueuePacketBase*>(mapping_io_queue().pop());
  return static_cast<MappingIoInPacket*>(base);
}

MappingIoInPacket* mapping_io_in_wait_pop(int64_t timeout_ms) {
  auto* base = static_cast<QueuePacketBase*>(mapping_io_queue().pop_wait(timeout_ms));
  return static_cast<MappingIoInPacket*>(base);
}

}  // namespace ThreadComm
