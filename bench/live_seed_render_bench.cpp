// The live-seed strip's render step beside its floor, one plain cairo copy
// of a 4200 x 52 strip. The player holds the most it keeps, 1000 records;
// each frame (one 167 ms GUI tick) three new records arrive and the render
// draws them over one shifted copy of the previous strip. Beside them, a
// frame that draws 1000 new records at once (a new zoom, or a burst).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>

#include <cstdint>
#include <filesystem>

#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "packets/data_proc_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kLiveSeedBenchWidth = 500;
constexpr int kLiveSeedBenchMarker = 16;
constexpr int kLiveSeedBenchZoom = 4;  // 40 feet: every record on the strip
constexpr int64_t kLiveSeedBenchTickUs = 167000;
constexpr int kLiveSeedBenchRecords = 1000;
constexpr int kLiveSeedBenchNewPerTick = 3;
// 1000 records within 40 feet.
constexpr float kLiveSeedBenchSpacingFt = 0.039f;

class BenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 10'000'000;
};

void drain_live_seed_commands() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

void push_bench_seed(GAsyncQueue* queue, int64_t time_us, int32_t characterization) {
  const LiveSeedSeedMessage seed{kLiveSeedSeed, time_us, 10.0f, kLiveSeedBenchSpacingFt, characterization};
  g_async_queue_push(queue, g_memdup2(&seed, sizeof seed));
}

// A player streaming its row, with the program's pictures.
struct StreamingPlayer {
  StreamingPlayer() {
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(ORV_RUNTIME_FOLDER);
    render();
    std::filesystem::current_path(here);
    const LiveSeedRowStartedMessage started{kLiveSeedRowStarted, player.stream().request_id(), 0};
    g_async_queue_push(player.stream().reply_queue(), g_memdup2(&started, sizeof started));
    render();
    drain_live_seed_commands();
  }
  ~StreamingPlayer() {
    player.stop();
    drain_live_seed_commands();
  }
  cairo_surface_t* render() {
    return player.render(0, kLiveSeedBenchZoom, kLiveSeedBenchWidth, kLiveSeedBenchMarker, false, {5.0, 0.5},
                         &reported_ft);
  }
  void push(int count) {
    for (int i = 0; i < count; ++i) {
      push_bench_seed(player.stream().reply_queue(), clock.now_us - 600000, 1 + (serial++ % 5));
    }
  }

  BenchClock clock;
  LiveSeedRowPlayer player{{}, 0, clock};
  double reported_ft = 0.0;
  int serial = 0;
};

void BM_LiveSeedRenderOfAThousandRecords(benchmark::State& state) {
  StreamingPlayer streaming;
  streaming.push(kLiveSeedBenchRecords);
  streaming.render();
  for (auto _ : state) {
    streaming.clock.now_us += kLiveSeedBenchTickUs;
    streaming.push(kLiveSeedBenchNewPerTick);
    benchmark::DoNotOptimize(streaming.render());
  }
  state.counters["records"] = static_cast<double>(streaming.player.seeds().size());
  if (streaming.player.seeds().size() == 0) state.SkipWithError("the strip holds no record");
}
BENCHMARK(BM_LiveSeedRenderOfAThousandRecords)->Unit(benchmark::kMicrosecond);

void BM_LiveSeedRenderOfAThousandNewRecords(benchmark::State& state) {
  StreamingPlayer streaming;
  for (auto _ : state) {
    streaming.clock.now_us += kLiveSeedBenchTickUs;
    streaming.push(kLiveSeedBenchRecords);
    benchmark::DoNotOptimize(streaming.render());
  }
  state.counters["records"] = static_cast<double>(streaming.player.seeds().size());
  if (streaming.player.seeds().size() == 0) state.SkipWithError("the strip holds no record");
}
BENCHMARK(BM_LiveSeedRenderOfAThousandNewRecords)->Unit(benchmark::kMicrosecond);

void BM_LiveSeedPlainStripCopy(benchmark::State& state) {
  cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLiveSeedStripWidth, kLiveSeedStripHeight);
  cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLiveSeedStripWidth, kLiveSeedStripHeight);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(to);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    benchmark::ClobberMemory();
  }
  cairo_surface_destroy(from);
  cairo_surface_destroy(to);
}
BENCHMARK(BM_LiveSeedPlainStripCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
