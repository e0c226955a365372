#include "thread_comm/message_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#ifdef ORV_POOL_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace {

int32_t first_word(void* block) {
  int32_t word = 0;
  std::memcpy(&word, block, sizeof word);
  return word;
}

}  // namespace

TEST(MessagePoolTest, PacketsUpToThresholdComeFromBlocksLargerOnesAreSingle) {
  MessagePool pool;
  void* block = nullptr;

  void* packet = pool.alloc(MessagePool::kLargePacketThreshold, &block);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(packet) - static_cast<unsigned char*>(block), 8);
  EXPECT_EQ(first_word(block), 2);  // the pool's own reference plus the packet

  void* large_block = nullptr;
  void* large = pool.alloc(MessagePool::kLargePacketThreshold + 1, &large_block);
  EXPECT_EQ(static_cast<unsigned char*>(large) - static_cast<unsigned char*>(large_block), 8);
  EXPECT_EQ(first_word(large_block), -static_cast<int32_t>(MessagePool::kLargePacketThreshold + 1 + 8));

  MessagePool::release_block(large_block);  // freed directly (the sanitizer checks it)
  MessagePool::release_block(block);
}

TEST(MessagePoolTest, PacketsAreEightByteAlignedOneGuardApart) {
  MessagePool pool;
  void* block = nullptr;
  auto* first = static_cast<unsigned char*>(pool.alloc(13, &block));
  void* second_block = nullptr;
  auto* second = static_cast<unsigned char*>(pool.alloc(8, &second_block));
  EXPECT_EQ(block, second_block);
  EXPECT_EQ(static_cast<std::size_t>(second - first), 16 + MessagePool::kGuardSize);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 8, 0u);
  MessagePool::release_block(block);
  MessagePool::release_block(second_block);
}

TEST(MessagePoolTest, OldBlockIsRecycledOnlyAfterItsLastPacketIsReleased) {
  MessagePool pool;
  void* first_block = nullptr;
  pool.alloc(20000, &first_block);
  void* second_block = nullptr;
  pool.alloc(20000, &second_block);  // does not fit in the rest: a new block
  ASSERT_NE(first_block, second_block);
  EXPECT_EQ(first_word(first_block), 1);  // only the first packet holds it now

  const int cached_before = MessagePool::cached_block_count();
  MessagePool::release_block(first_block);
  EXPECT_EQ(MessagePool::cached_block_count(), cached_before + 1);

  // The next new block comes from the cache, zeroed again.
  void* third_block = nullptr;
  pool.alloc(20000, &third_block);
  EXPECT_EQ(third_block, first_block);
  EXPECT_EQ(MessagePool::cached_block_count(), cached_before);
  MessagePool::release_block(second_block);
  MessagePool::release_block(third_block);
}

TEST(MessagePoolTest, CacheHoldsSixteenBlocksAndFreesTheRest) {
  std::vector<void*> blocks;
  {
    // Twenty pools each fill one block with one packet and move on.
    std::vector<MessagePool> pools(20);
    for (MessagePool& pool : pools) {
      void* block = nullptr;
      pool.alloc(30000, &block);
      void* next = nullptr;
      pool.alloc(30000, &next);  // leaves the first block
      blocks.push_back(block);
      blocks.push_back(next);
    }
  }
  for (std::size_t i = 0; i < blocks.size(); i += 2) MessagePool::release_block(blocks[i]);
  EXPECT_EQ(MessagePool::cached_block_count(), MessagePool::kCacheSlots);
  // The pools released their own references to the second blocks when they
  // ended; the packets' releases free them, as the cache is full.
  for (std::size_t i = 1; i < blocks.size(); i += 2) MessagePool::release_block(blocks[i]);
  EXPECT_EQ(MessagePool::cached_block_count(), MessagePool::kCacheSlots);
}

TEST(PacketPoolTest, ReleasingEveryPacketReturnsTheBlock) {
  PacketPool pool;
  std::vector<void*> packets;
  for (int i = 0; i < 100; ++i) packets.push_back(pool.alloc_packet(1000));  // spans several blocks
  for (void* packet : packets) release_packet(packet);
  EXPECT_GT(MessagePool::cached_block_count(), 0);
}

#ifdef ORV_POOL_POISONING

// Every byte from a packet's end to the next packet of its block is
// poisoned, so that a read past the end is reported though the block goes on.
TEST(MessagePoolTest, BytesPastEveryPacketArePoisoned) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{4}, std::size_t{8}, std::size_t{13}, std::size_t{16},
                                 std::size_t{1000}}) {
    SCOPED_TRACE(size);
    MessagePool pool;
    void* block = nullptr;
    auto* packet = static_cast<unsigned char*>(pool.alloc(size, &block));
    void* next_block = nullptr;
    auto* next = static_cast<unsigned char*>(pool.alloc(size, &next_block));
    ASSERT_EQ(block, next_block);
    EXPECT_EQ(__asan_region_is_poisoned(packet, size), nullptr);
    EXPECT_GE(static_cast<std::size_t>(next - (packet + size)), MessagePool::kGuardSize);
    for (unsigned char* byte = packet + size; byte < next; ++byte) {
      EXPECT_TRUE(__asan_address_is_poisoned(byte)) << "offset " << byte - packet;
    }
    MessagePool::release_block(block);
    MessagePool::release_block(next_block);
  }
}

TEST(PacketPoolDeathTest, ReadingAWordPastAPacketIsReported) {
  PacketPool pool;
  auto* packet = static_cast<int32_t*>(pool.alloc_packet(sizeof(int32_t)));
  packet[0] = 13;
  EXPECT_DEATH(
      {
        volatile int32_t value = packet[1];
        (void)value;
      },
      "use-after-poison");
  release_packet(packet);
}

#endif
