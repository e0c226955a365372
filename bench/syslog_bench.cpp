// What posting a system event costs its caller, 4 threads posting 100,000
// events to a running log, against allocating and posting a packet of the
// same size to a bare inbox that a thread drains; p50, p99 and p99.9 of the single
// calls are reported as counters. Beside them, a lookup of every code from 0
// to 1400 in the event definition table, and a save of the log file with
// 3000 entries against writing the same bytes, with and without the sync
// and rename that a save does. The files live in a temporary folder
// ($TMPDIR, else /tmp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "syslog/event_definition.h"
#include "config/storage/staged_file.h"
#include "syslog/event_posting.h"
#include "syslog/event_store.h"
#include "syslog/log_file.h"
#include "syslog/system_event_log.h"
#include "thread_comm/pooled_inbox.h"

namespace {

constexpr int kPosters = 4;
constexpr int kPostsPerPoster = 25000;
constexpr int32_t kInstantaneousCode = 6;

using Clock = std::chrono::steady_clock;

// A fresh folder under $TMPDIR (else /tmp), removed with what it holds.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/orvane-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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
  const BenchFolder folder;
  syslog_create(system_clock_source(), folder.path());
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

// A full log: 3000 entries, a third of them row failures on several rows.
void fill_store(SyslogEventStore& store) {
  for (int i = 0; i < static_cast<int>(kSyslogMaxEvents); ++i) {
    SyslogEventRecord record;
    record.event_code = i % 3 == 0 ? 5 : 201;
    record.system_id = i % 3 == 0 ? 4 : 2;
    record.component_index = i % 3 == 0 ? i % 54 : -1;
    record.start_time_absolute = 1'700'000'000'000'000 + int64_t{i} * 7'000'000;
    record.start_absolute_valid = true;
    record.end_time_absolute = record.start_time_absolute + 3'000'000;
    record.end_absolute_valid = true;
    record.text = i % 3 == 0 ? "" : "quality below 40%";
    record.details = "module 3, firmware 2.1.7";
    if (i % 3 == 0) record.combined_component_indexes = {i % 54, (i + 1) % 54, (i + 2) % 54};
    store.load_record(std::move(record));
  }
}

void BM_SyslogSave(benchmark::State& state) {
  const BenchFolder folder;
  SyslogEventStore store;
  fill_store(store);
  for (auto _ : state) {
    if (!syslog_save(store, {3, 1234567}, folder.path())) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(syslog_file_text(store, {3, 1234567}).size());
}
BENCHMARK(BM_SyslogSave)->Unit(benchmark::kMicrosecond);

// The bytes of the same save written to a file, with nothing else; with
// sync, also synced before the close, renamed over the log file and the
// folder synced, as the save does.
void BM_SyslogSaveBytesWritten(benchmark::State& state) {
  const bool sync = state.range(0) != 0;
  const BenchFolder folder;
  SyslogEventStore store;
  fill_store(store);
  const std::string bytes = syslog_file_text(store, {3, 1234567});
  const std::string temporary = folder.path() + "/system_log_temp.txt";
  const std::string path = folder.path() + "/system_log.txt";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ThreadComm::write_bytes(fd, bytes);
    if (sync) ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (sync) ok = std::rename(temporary.c_str(), path.c_str()) == 0 && ThreadComm::sync_folder(folder.path()) && ok;
    if (!ok) state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SyslogSaveBytesWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
