// An inbox with the packet pool its senders allocate from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "thread_comm/inbox.h"
#include "thread_comm/message_pool.h"

class PooledInbox {
 public:
  // A packet whose payload is payload_size bytes, not yet posted.
  void* alloc(std::size_t payload_size) { return pool_.alloc_packet(payload_size); }
  void post(void* payload) { inbox_.post(payload); }
  void* pop() { return inbox_.pop(); }
  void* pop_wait(int64_t timeout_ms) { return inbox_.pop_wait(timeout_ms); }
  void wake() { inbox_.wake(); }

 private:
  PacketPool pool_;
  Inbox inbox_;
};

// The first field of a plain packet's payload is its type.
inline int32_t packet_type(const void* payload) { return *static_cast<const int32_t*>(payload); }
