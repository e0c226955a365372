/*
 * Gives comm_in_ class packets one process-wide pool and one inbox, both built on first use.
 */
#include "thread_comm/queue_packet.h"

#include "thread_comm/inbox.h"

namespace ThreadComm {
namespace {

Inbox& comm_in() {
  static Inbox inbox;
  return inbox;
}

}  // namespace

PacketPool& packet_alloc() {
  static PacketPool pool;
  return pool;
}

void post_comm_in(CommInPacket* packet) { comm_in().post(static_cast<QueuePacketBase*>(packet)); }

CommInPacket* comm_in_wait_pop(int64_t timeout_ms) {
  // Cast back through QueuePacketBase, the type it was posted as; null stays null through both
  // casts.
  auto* base = static_cast<QueuePacketBase*>(comm_in().pop_wait(timeout_ms));
  return static_cast<CommInPacket*>(base);
}

CommInPacket* comm_in_pop() {
  auto* base = static_cast<QueuePacketBase*>(comm_in().pop());
  return static_cast<CommInPacket*>(base);
}

}  // namespace ThreadComm
