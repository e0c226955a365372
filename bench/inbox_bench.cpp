// Moves packets from 1 or 4 producer threads to one consumer through a
// thread inbox and through a GAsyncQueue. The packets are allocated before
// and released after the timed part, so only the queues are measured.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "thread_comm/inbox.h"
#include "thread_comm/message_pool.h"

namespace {

constexpr int64_t kPacketsPerProducer = 200000;

struct Packet {
  int32_t type;
  int32_t producer;
  int64_t sequence;
};

// Runs the same transfer over either queue. Post must accept calls from several threads at once,
// and pop must wait until a packet is there, since the consumer starts popping while the producers
// may still be starting.
template <typename Post, typename Pop>
void transfer(benchmark::State& state, Post post, Pop pop) {
  const int producers = static_cast<int>(state.range(0));
  PacketPool pool;
  std::vector<std::vector<Packet*>> packets(producers);
  // Sized once before the loop, so storing a received packet allocates nothing while the clock
  // runs.
  std::vector<void*> received(producers * kPacketsPerProducer);
  for (auto _ : state) {
    state.PauseTiming();
    for (int p = 0; p < producers; ++p) {
      packets[p].clear();
      for (int64_t i = 0; i < kPacketsPerProducer; ++i) {
        packets[p].push_back(static_cast<Packet*>(pool.alloc_packet(sizeof(Packet))));
        *packets[p].back() = Packet{1, p, i};
      }
    }
    state.ResumeTiming();

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
      // The producer number is captured by value because the loop changes p while earlier threads
      // run.
      threads.emplace_back([&, p] {
        for (Packet* packet : packets[p]) post(packet);
      });
    }
    // Pops exactly as many packets as are posted, 800,000 with four producers, so the queue is
    // empty again before the joins.
    for (void*& packet : received) packet = pop();
    for (std::thread& thread : threads) thread.join();

    state.PauseTiming();
    for (void* packet : received) release_packet(packet);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * producers * kPacketsPerProducer);
}

void BM_Inbox(benchmark::State& state) {
  Inbox inbox;
  transfer(state, [&](void* packet) { inbox.post(packet); }, [&] { return inbox.pop_wait(Inbox::kWaitForever); });
}

void BM_GAsyncQueue(benchmark::State& state) {
  GAsyncQueue* queue = g_async_queue_new();
  transfer(state, [&](void* packet) { g_async_queue_push(queue, packet); }, [&] { return g_async_queue_pop(queue); });
  g_async_queue_unref(queue);
}

}  // namespace

// Real time is used because the producers' work is on other threads, which the main thread's CPU
// time leaves out.
BENCHMARK(BM_Inbox)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GAsyncQueue)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
