/*
 * Cuts packets out of shared, reference-counted blocks by moving an offset forward. The pool holds
 * one reference on its current block and each packet cut from it holds another; whoever drops the
 * last one puts the block into a process-wide cache or frees it. PacketPool adds the lock that
 * alloc needs and notes the owning block in the packet header, so a release needs neither the pool
 * nor its lock.
 */
#include "thread_comm/message_pool.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "thread_comm/packet_header.h"

#ifdef ORV_POOL_POISONING
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {

// The slots decide who owns a block; count is only a hint, raised before a slot is filled and
// lowered after one is emptied.
struct BlockCache {
  std::atomic<int32_t> count{0};
  std::atomic<void*> slots[MessagePool::kCacheSlots] = {};
};

BlockCache& block_cache() {
  static BlockCache cache;
  return cache;
}

// The first int32 of a block is its reference count; a negative value marks
// a single large packet and holds minus its allocated size.
std::atomic_ref<int32_t> block_word(void* block) { return std::atomic_ref<int32_t>(*static_cast<int32_t*>(block)); }

// Only the reference count of a pooled block stays addressable.
void poison_block(void* block) {
  ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(block) + sizeof(int32_t), MessagePool::kBlockSize - sizeof(int32_t));
}

void free_block(void* block) {
  ASAN_UNPOISON_MEMORY_REGION(block, MessagePool::kBlockSize);
  std::free(block);
}

void* heap_alloc(std::size_t size) {
  void* memory = std::malloc(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

constexpr std::size_t kLargePacketPrefix = 8;
constexpr std::size_t kPacketAlignment = 8;

}  // namespace

MessagePool::~MessagePool() {
  // Drops only the pool's own reference; packets still in use keep the block alive.
  if (block_ != nullptr) release_block(block_);
}

void* MessagePool::alloc(std::size_t size, void** block) {
  if (size > kLargePacketThreshold) {
    // The prefix holds the negated total size, which release_block recognises by its sign, and
    // keeps the payload 8-byte aligned.
    auto* memory = static_cast<unsigned char*>(heap_alloc(size + kLargePacketPrefix));
    *reinterpret_cast<int32_t*>(memory) = -static_cast<int32_t>(size + kLargePacketPrefix);
    *block = memory;
    return memory + kLargePacketPrefix;
  }
  if (block_ == nullptr) new_block();
  for (;;) {
    // Rounds up to a multiple of 8: a fresh block starts at offset 4, behind its count, so its
    // first packet lies at 8. The loop ends only if a fresh block can hold the packet, so the
    // large-packet threshold must stay below kBlockSize - 8.
    offset_ = (offset_ + kPacketAlignment - 1) & ~(kPacketAlignment - 1);
    if (offset_ + size < kBlockSize) break;
    new_block();
  }
  *block = block_;
  block_word(block_).fetch_add(1);
  void* packet = block_ + offset_;
  ASAN_UNPOISON_MEMORY_REGION(packet, size);
  // The guard bytes are never unpoisoned, so with poisoning on, a small overrun is reported.
  offset_ += size + kGuardSize;
  return packet;
}

void MessagePool::new_block() {
  if (block_ != nullptr) {
    release_block(block_);
    // Cleared before heap_alloc can throw, or the destructor would release the block a second
    // time.
    block_ = nullptr;
  }
  BlockCache& cache = block_cache();
  void* taken = nullptr;
  for (int slot = kCacheSlots - 1; slot >= 0 && taken == nullptr; --slot) {
    void* candidate = cache.slots[slot].load();
    // The exchange fails if another thread emptied the slot after the load; the search then moves
    // on.
    if (candidate != nullptr && cache.slots[slot].compare_exchange_strong(candidate, nullptr)) {
      cache.count.fetch_sub(1);
      taken = candidate;
    }
  }
  if (taken == nullptr) taken = heap_alloc(kBlockSize);
  ASAN_UNPOISON_MEMORY_REGION(taken, kBlockSize);
  // Packets cut from the block start out zeroed. The whole block must be addressable for this, so
  // poisoning comes after.
  std::memset(taken, 0, kBlockSize);
  poison_block(taken);
  block_ = static_cast<unsigned char*>(taken);
  block_word(block_).store(1);
  offset_ = sizeof(int32_t);
}

void MessagePool::release_block(void* block) {
  if (block_word(block).load() < 0) {
    std::free(block);
    return;
  }
  // fetch_sub returns the old value, so 1 means this was the last reference.
  if (block_word(block).fetch_sub(1) != 1) return;

  BlockCache& cache = block_cache();
  // The old count picks the first slot to try: with 2 blocks cached, slot 2, then onwards with
  // wrap-around. If none is free, the count is taken back and the block freed.
  const int32_t before = cache.count.fetch_add(1);
  if (before < kCacheSlots) {
    for (int i = 0; i < kCacheSlots; ++i) {
      void* expected = nullptr;
      if (cache.slots[(before + i) % kCacheSlots].compare_exchange_strong(expected, block)) return;
    }
  }
  cache.count.fetch_sub(1);
  free_block(block);
}

int MessagePool::cached_block_count() { return block_cache().count.load(); }

void* PacketPool::alloc_record(std::size_t size) {
  void* block = nullptr;
  void* memory = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    memory = pool_.alloc(size, &block);
  }
  // The lock can end here because the new bytes belong to this caller alone.
  auto* node = static_cast<PacketHeader*>(memory);
  node->owner_block = block;
  new (&node->next) std::atomic<PacketHeader*>(nullptr);
  return packet_payload(node);
}

void* PacketPool::alloc_packet(std::size_t payload_size) { return alloc_record(sizeof(PacketHeader) + payload_size); }

// Runs no destructors, so objects held in the payload must be destroyed first.
void release_packet(void* payload) { MessagePool::release_block(packet_header(payload)->owner_block); }
