// A thread inbox: a lock-free list that any number of threads append to and
// exactly one consumer thread reads, plus a manual-reset event on which the
// consumer sleeps while the list is empty. Senders never block.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/manual_reset_event.h"
#include "thread_comm/packet_header.h"

class Inbox {
 public:
  static constexpr int64_t kWaitForever = ManualResetEvent::kInfinite;

  Inbox();
  Inbox(const Inbox&) = delete;
  Inbox& operator=(const Inbox&) = delete;

  // Appends a packet (the address just after its node header). Any thread.
  void post(void* payload);

  // The consumer's pops: the oldest packet's payload, or null.
  void* pop();                              // never waits
  void* pop_wait(int64_t timeout_ms);       // waits up to timeout_ms (kWaitForever: no limit)

  ManualResetEvent& event() { return event_; }

 private:
  enum class PopResult { kPacket, kEmpty, kAppendInProgress };

  void append(PacketHeader* node);
  PopResult try_pop(void** payload);

  std::atomic<PacketHeader*> tail_;
  PacketHeader* head_;
  PacketHeader stub_;
  ManualResetEvent event_;
};
