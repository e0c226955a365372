// The header in front of every packet carried by a thread inbox: the pool
// block that owns the packet's memory, then the inbox's link to the next node.
#pragma once

#include <atomic>

struct PacketHeader {
  void* owner_block;
  std::atomic<PacketHeader*> next;
};

static_assert(sizeof(PacketHeader) == 2 * sizeof(void*), "a packet header is two pointers");

inline void* packet_payload(PacketHeader* node) { return node + 1; }
inline PacketHeader* packet_header(void* payload) { return static_cast<PacketHeader*>(payload) - 1; }
