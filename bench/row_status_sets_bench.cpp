// Ten sequences of a 54-row planter through the insecticide, Vellox,
// wPrism and downforce sets, with data events off (0) and on (1): every
// row sends each message kind at its rate (Vellox status every 2nd
// sequence, insecticide and down-force monitor every 5th, the others
// every 10th), and each sequence is processed as it completes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "PlanterConfig.pb.h"
#include "comm/datasets/down_force_data_set.h"
#include "comm/datasets/down_force_status_data_set.h"
#include "comm/datasets/insecticide_data_set.h"
#include "comm/datasets/vellox_data_set.h"
#include "comm/datasets/wprism_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace {

constexpr int kStatusRows = 54;

class BenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return now; }
  int64_t now = 1'000'000;
};

void* status_bench_alloc(std::size_t size) { return std::malloc(size); }
void status_bench_post(void* record) { std::free(record); }

void BM_RowStatusSetsTenSequences(benchmark::State& state) {
  const int saved_force = opt::force_protobuf_field_map;
  const bool saved_companion = ThreadComm::companion_comm_active();
  opt::force_protobuf_field_map = static_cast<int>(state.range(0));
  ThreadComm::set_companion_comm_active(false);
  BenchClock clock;
  Comm::DcPoster poster({status_bench_alloc, status_bench_post});
  Comm::DataSetRegistry registry;
  Comm::SrmInsecticideProcessor insecticide(registry, clock, poster);
  Comm::SrmVelloxStatusProcessor vellox(registry, clock, poster);
  Comm::SrmWPrismStatusProcessor wprism(registry, clock, poster);
  Comm::SrmDownForceProcessor down_force(registry, clock, poster);
  Comm::SrmDownForceStatusProcessor down_force_status(registry, clock, poster);
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kStatusRows);
  insecticide.configure(config);
  vellox.configure(config);
  wprism.configure(config);
  down_force.configure(config);
  down_force_status.configure(config);

  int64_t messages = 0;
  for (auto _ : state) {
    for (int step = 0; step < 10; ++step) {
      const int sequence = registry.seq();
      const uint8_t first = static_cast<uint8_t>(sequence % 60);
      // Values move a little so that some tables change.
      const uint8_t value = static_cast<uint8_t>(sequence / 10 % 4);
      const std::array<uint8_t, 8> message{first, value, value, 1, 2, 3, 4, 5};
      for (int row = 0; row < kStatusRows; ++row) {
        if (sequence % 2 == 0) vellox.set().on_status(clock.now, row, message);
        if (sequence % 5 == 0) insecticide.set().on_status(clock.now, row, message);
        if (sequence % 5 == 0) down_force.set().on_kv_monitor2(clock.now, row, message);
        if (sequence % 10 == 0) {
          vellox.set().on_diagnostics(clock.now, row, message);
          wprism.set().on_wprism_data(clock.now, row, message);
          down_force_status.set().on_kv_event_status(clock.now, row, message);
        }
      }
      for (const int period : {2, 5, 5, 10, 10, 10}) messages += sequence % period == 0 ? kStatusRows : 0;
      registry.advance_data_sets();
      clock.now += 20'000;
    }
  }
  state.counters["messages"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
  opt::force_protobuf_field_map = saved_force;
  ThreadComm::set_companion_comm_active(saved_companion);
}
BENCHMARK(BM_RowStatusSetsTenSequences)->Arg(0)->Arg(1);

}  // namespace
