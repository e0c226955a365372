/*
 * Checks the queue that hands pooled packets from producer threads to one consumer: first in,
 * first out, with waits that end on a packet, a wake or a time-out. A producer allocates a packet
 * from a pool, fills it and posts it; the consumer pops it, where null means nothing was taken,
 * and gives it back with release_packet. Each packet carries its producer and a sequence number,
 * so loss, repetition and reordering can be seen at the receiving end.
 */
#include "thread_comm/inbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"

namespace {

// The type has to stay the first field, because packet_type reads it from the start of the
// payload.
struct NumberPacket {
  int32_t type;
  int32_t producer;
  int64_t sequence;
};

// The allocation is raw memory, so all fields are assigned at once. Whoever pops the packet has to
// release it.
NumberPacket* make_packet(PacketPool& pool, int32_t producer, int64_t sequence) {
  auto* packet = static_cast<NumberPacket*>(pool.alloc_packet(sizeof(NumberPacket)));
  *packet = NumberPacket{1, producer, sequence};
  return packet;
}

}  // namespace

TEST(InboxTest, PacketsComeOutFirstInFirstOutAndInboxEmptiesAgain) {
  PacketPool pool;
  Inbox inbox;
  EXPECT_EQ(inbox.pop(), nullptr);
  // Several rounds matter because taking the last packet must leave the inbox fit for new posts,
  // not just empty.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) inbox.post(make_packet(pool, 0, i));
    for (int i = 0; i < 5; ++i) {
      auto* packet = static_cast<NumberPacket*>(inbox.pop());
      ASSERT_NE(packet, nullptr);
      EXPECT_EQ(packet->sequence, i);
      release_packet(packet);
    }
    EXPECT_EQ(inbox.pop(), nullptr) << "round " << round;
  }
}

TEST(InboxTest, WaitingPopTimesOutWhenNothingArrives) {
  Inbox inbox;
  EXPECT_EQ(inbox.pop_wait(20), nullptr);
}

TEST(InboxTest, WaitingPopWakesWhenAnotherThreadPosts) {
  PacketPool pool;
  Inbox inbox;
  // The post may come before or after the consumer starts to wait; either way the wait has to
  // return the packet.
  std::thread producer([&] { inbox.post(make_packet(pool, 0, 42)); });
  auto* packet = static_cast<NumberPacket*>(inbox.pop_wait(Inbox::kWaitForever));
  // Joining comes before the assertion, since a failed ASSERT returns at once and destroying a
  // joinable std::thread ends the program.
  producer.join();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->sequence, 42);
  release_packet(packet);
}

TEST(InboxTest, AWakeEndsTheConsumersWaitAndLosesNoPacket) {
  PacketPool pool;
  Inbox inbox;
  // A wake while the consumer waits without limit, from another thread.
  std::thread waker([&] {
    // The pause gives the consumer time to be asleep first. Should the wake come earlier after
    // all, it still ends the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inbox.wake();
  });
  EXPECT_EQ(inbox.pop_wait(Inbox::kWaitForever), nullptr);
  waker.join();
  // A wake before the wait ends the next one.
  inbox.wake();
  EXPECT_EQ(inbox.pop_wait(Inbox::kWaitForever), nullptr);
  // A packet posted beside a wake is still taken, by this wait or the next.
  inbox.post(make_packet(pool, 0, 7));
  inbox.wake();
  void* packet = inbox.pop_wait(Inbox::kWaitForever);
  // The first wait may report the wake as null. The packet is already queued by then, so a short
  // second wait is enough to get it.
  if (packet == nullptr) packet = inbox.pop_wait(20);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(static_cast<NumberPacket*>(packet)->sequence, 7);
  release_packet(packet);
}

TEST(InboxTest, ManyProducersLoseNothingAndKeepEachProducersOrder) {
  constexpr int kProducers = 4;
  constexpr int64_t kPerProducer = 100000;
  PacketPool pool;
  Inbox inbox;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int64_t i = 0; i < kPerProducer; ++i) inbox.post(make_packet(pool, p, i));
    });
  }
  // Holds the next sequence number expected from each producer. The four streams may interleave
  // freely, so order is checked per producer: a lost packet shows as a jump and a repeated one as
  // a step back.
  std::vector<int64_t> next(kProducers, 0);
  int64_t received = 0;
  while (received < kProducers * kPerProducer) {
    auto* packet = static_cast<NumberPacket*>(inbox.pop_wait(1000));
    ASSERT_NE(packet, nullptr) << "after " << received << " packets";
    ASSERT_EQ(packet->sequence, next[packet->producer]) << "producer " << packet->producer;
    ++next[packet->producer];
    ++received;
    release_packet(packet);
  }
  for (std::thread& producer : producers) producer.join();
  // After 400,000 packets the inbox must be empty, which rules out extra deliveries.
  EXPECT_EQ(inbox.pop(), nullptr);
}

TEST(InboxTest, SleepingConsumerIsWokenForEveryPacket) {
  // Producers post slowly, so the consumer empties the inbox and sleeps
  // between packets; a lost wake-up shows as a time-out.
  constexpr int kProducers = 4;
  constexpr int kPerProducer = 2000;
  PacketPool pool;
  Inbox inbox;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        inbox.post(make_packet(pool, p, i));
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  // Order is left unchecked here; what counts is that each of the 8000 waits ends with a packet.
  for (int received = 0; received < kProducers * kPerProducer; ++received) {
    void* packet = inbox.pop_wait(2000);
    ASSERT_NE(packet, nullptr) << "no wake-up after " << received << " packets";
    release_packet(packet);
  }
  for (std::thread& producer : producers) producer.join();
}

TEST(PooledInboxTest, PacketTypeIsTheFirstPayloadField) {
  PooledInbox inbox;
  auto* packet = static_cast<NumberPacket*>(inbox.alloc(sizeof(NumberPacket)));
  *packet = NumberPacket{70, 0, 0};
  inbox.post(packet);
  void* popped = inbox.pop_wait(0);
  // The same pointer comes back, so the inbox passes the packet on without copying it.
  ASSERT_EQ(popped, packet);
  EXPECT_EQ(packet_type(popped), 70);
  release_packet(popped);
}
