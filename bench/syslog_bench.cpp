// What posting a system event costs its caller, 4 threads posting 100,000
// events to a running log, against allocating and posting a packet of the
// same size to a bare inbox that a thread drains; p50, p99 and p99.9 of the single
// calls are reported as counters. Beside them, a lookup of every code from 0
// to 1400 in the event definition table.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "syslog/event_definition.h"
#include "syslog/event_posting.h"
#include "syslog/system_event_log.h"
#include "thread_comm/pooled_inbox.h"

namespace {

constexpr int kPosters = 4;
constexpr int kPostsPerPoster = 25000;
constexpr int32_t kInstantaneousCode = 6;

using Clock = std::chrono::steady_clock;

// Runs post on kPosters threads, kPostsPerPoster times each, and reports the
// p50 and p99 of the single calls.
template <typename Post>
void time_posts(benchmark::State& state, Post post) {
  std::vector<std::vector<int64_t>> latencies(kPosters, std::vector<int64_t>(kPostsPerPoster));
  std::vector<int64_t> all;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int p = 0; p < kPosters; ++p) {
      threads.emplace_back([&, p] {
        for (int64_t& latency : latencies[p]) {
          const Clock::time_point start = Clock::now();
          post();
          latency = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    state.PauseTiming();
    for (const std::vector<int64_t>& poster : latencies) all.insert(all.end(), poster.begin(), poster.end());
    state.ResumeTiming();
  }
  std::sort(all.begin(), all.end());
  state.counters["p50_ns"] = static_cast<double>(all[all.size() / 2]);
  state.counters["p99_ns"] = static_cast<double>(all[all.size() * 99 / 100]);
  state.counters["p999_ns"] = static_cast<double>(all[all.size() * 999 / 1000]);
  state.SetItemsProcessed(state.iterations() * kPosters * kPostsPerPoster);
}

void BM_SyslogPostEvent(benchmark::State& state) {
  syslog_create();
  GThread* worker = g_thread_new("syslog", syslog_thread, nullptr);
  time_posts(state, [] { syslog_post_event(kInstantaneousCode, -1, false, 0, nullptr, nullptr); });
  syslog_request_stop();
  g_thread_join(worker);
}
BENCHMARK(BM_SyslogPostEvent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BareInboxPost(benchmark::State& state) {
  PooledInbox inbox;
  std::atomic<bool> done{false};
  std::thread drain([&] {
    while (!done.load()) {
      while (void* packet = inbox.pop_wait(10)) release_packet(packet);
    }
    while (void* packet = inbox.pop()) release_packet(packet);
  });
  time_posts(state, [&] { inbox.post(inbox.alloc(sizeof(SyslogRequest))); });
  done.store(true);
  drain.join();
}
BENCHMARK(BM_BareInboxPost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LookupEveryCode(benchmark::State& state) {
  for (auto _ : state) {
    for (int32_t code = 0; code <= 1400; ++code) benchmark::DoNotOptimize(syslog_lookup_event(code));
  }
  state.SetItemsProcessed(state.iterations() * 1401);
}
BENCHMARK(BM_LookupEveryCode);

}  // namespace
