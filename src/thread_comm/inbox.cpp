#include "thread_comm/inbox.h"

#include <thread>

Inbox::Inbox() : tail_(&stub_), head_(&stub_), stub_{nullptr, nullptr} {}

void Inbox::append(PacketHeader* node) {
  node->next.store(nullptr, std::memory_order_relaxed);
  PacketHeader* previous = tail_.load(std::memory_order_relaxed);
  while (!tail_.compare_exchange_weak(previous, node, std::memory_order_seq_cst, std::memory_order_relaxed)) {
  }
  // Until this store the new node is the tail but not yet reachable from the
  // head; try_pop treats that moment as "nothing to take yet".
  previous->next.store(node, std::memory_order_release);
}

void Inbox::post(void* payload) {
  append(packet_header(payload));
  // The tail exchange above is a full barrier, so this read of the event
  // cannot come before it: a consumer that found the inbox empty (tail read
  // after its reset of the event) is seen as waiting and woken.
  event_.set();
}

Inbox::PopResult Inbox::try_pop(void** payload) {
  PacketHeader* node = head_;
  PacketHeader* next = node->next.load(std::memory_order_acquire);
  if (node == &stub_) {
    if (next == nullptr) {
      return tail_.load() == &stub_ ? PopResult::kEmpty : PopResult::kAppendInProgress;
    }
    head_ = next;
    node = next;
    next = node->next.load(std::memory_order_acquire);
  }
  if (next != nullptr) {
    head_ = next;
    *payload = packet_payload(node);
    return PopResult::kPacket;
  }
  if (node != tail_.load()) return PopResult::kAppendInProgress;
  // node is the last packet: put the stub behind it so the list never runs dry.
  append(&stub_);
  next = node->next.load(std::memory_order_acquire);
  if (next == nullptr) return PopResult::kAppendInProgress;
  head_ = next;
  *payload = packet_payload(node);
  return PopResult::kPacket;
}

void* Inbox::pop() {
  void* payload = nullptr;
  return try_pop(&payload) == PopResult::kPacket ? payload : nullptr;
}

void* Inbox::pop_wait(int64_t timeout_ms) {
  for (;;) {
    void* payload = nullptr;
    switch (try_pop(&payload)) {
      case PopResult::kPacket:
        return payload;
      case PopResult::kAppendInProgress:
        // A producer is between its tail exchange and its link; it is done
        // within instructions, and its wake-up may already have been spent.
        std::this_thread::yield();
        continue;
      case PopResult::kEmpty:
        break;
    }
    const bool signalled = event_.wait(timeout_ms);
    event_.reset();
    if (!signalled) return nullptr;
  }
}
