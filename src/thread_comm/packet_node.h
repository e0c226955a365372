// The header in front of every packet carried by a thread inbox: the pool
// block that owns the packet's memory, then the inbox's link to the next node.
#pragma once

#include <atomic>

struct PacketNode {
  void* block;
  std::atomic<PacketNode*> next;
};

static_assert(sizeof(PacketNode) == 2 * sizeof(void*), "a packet node header is two pointers");

inline void* packet_payload(PacketNode* node) { return node + 1; }
inline PacketNode* packet_node(void* payload) { return static_cast<PacketNode*>(payload) - 1; }
