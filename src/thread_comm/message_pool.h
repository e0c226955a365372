// Packet memory for the thread inboxes: a bump allocator over 32 KiB blocks.
// A block is recycled whole once the pool has moved on from it and every
// packet placed in it has been released; emptied blocks wait in a
// process-wide cache of 16 slots. Under AddressSanitizer every byte of a
// block outside its packets is poisoned, so a read past a packet's end is
// reported even though the block goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_POOL_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_POOL_POISONING 1
#endif
#endif

class MessagePool {
 public:
  static constexpr std::size_t kBlockSize = 32768;
  // Packets above this size (node header included) are allocated singly.
  static constexpr std::size_t kLargePacketThreshold = 32756;
  static constexpr int kCacheSlots = 16;
  // The poisoned gap after each packet of a block: wider than a packet
  // header, so that a read past the end meets no neighbour's bytes.
#ifdef ORV_POOL_POISONING
  static constexpr std::size_t kGuardSize = 32;
#else
  static constexpr std::size_t kGuardSize = 0;
#endif

  MessagePool() = default;
  // Drops the pool's own reference to its current block.
  ~MessagePool();
  MessagePool(const MessagePool&) = delete;
  MessagePool& operator=(const MessagePool&) = delete;

  // Returns size bytes for one packet and stores the owning block in *block.
  // Not thread-safe: callers serialise allocations of one pool.
  void* alloc(std::size_t size, void** block);

  // Drops one reference to a block (or frees a single large packet).
  // Lock-free; any thread.
  static void release_block(void* block);

  // Number of emptied blocks waiting in the process-wide cache.
  static int cached_block_count();

 private:
  void new_block();

  unsigned char* block_ = nullptr;
  std::size_t offset_ = 0;
};

// A MessagePool with its own mutex: the allocator behind one inbox.
class PacketPool {
 public:
  // Allocates a packet whose payload is payload_size bytes, with its node
  // header filled in; returns the payload.
  void* alloc_packet(std::size_t payload_size);

  // Allocates size bytes, node header included; returns the payload.
  void* alloc_record(std::size_t size);

 private:
  std::mutex mutex_;
  MessagePool pool_;
};

// Releases a packet's memory to the block named in its node header.
void release_packet(void* payload);
