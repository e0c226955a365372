#include "thread_comm/inbox.h"

Inbox::Inbox() : tail_(&stub_), head_(&stub_), stub_{nullptr, nullptr} {}

void Inbox::append(PacketNode* node) {
  node->next.store(nullptr, std::memory_order_relaxed);
  PacketNode* previous = tail_.load(std::memory_order_relaxed);
  while (!tail_.compare_exchange_weak(previous, node, std::memory_order_acq_rel, std::memory_order_relaxed)) {
  }
  // Until this store the new node is the tail but not yet reachable from the
  // head; try_pop treats that moment as "nothing to take yet".
  previous->next.store(node, std::memory_order_release);
}

void Inbox::post(void* payload) {
  append(packet_node(payload));
  // The link store must be visible before we look at the event's state, or
  // a consumer that has just reset the event could miss this packet.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  event_.set();
}

void* Inbox::try_pop() {
  PacketNode* node = head_;
  PacketNode* next = node->next.load(std::memory_order_acquire);
  if (node == &stub_) {
    if (next == nullptr) return nullptr;
    head_ = next;
    node = next;
    next = node->next.load(std::memory_order_acquire);
  }
  if (next != nullptr) {
    head_ = next;
    return packet_payload(node);
  }
  if (node != tail_.load(std::memory_order_acquire)) return nullptr;  // a producer is mid-append
  // node is the last packet: put the stub behind it so the list never runs dry.
  append(&stub_);
  next = node->next.load(std::memory_order_acquire);
  if (next == nullptr) return nullptr;
  head_ = next;
  return packet_payload(node);
}

void* Inbox::pop() { return try_pop(); }

void* Inbox::pop_wait(int64_t timeout_ms) {
  for (;;) {
    if (void* payload = try_pop()) return payload;
    const bool signalled = event_.wait(timeout_ms);
    event_.reset();
    if (!signalled) return nullptr;
  }
}
