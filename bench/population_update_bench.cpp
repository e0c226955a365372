// One population update of a completed speed period on a 54-row planter
// whose averager windows are full (the default window of 300 seeds, the
// rows counting 13 to 17 seeds a period): the averager, the row targets
// against four variable-rate set points, their popularity, the averages
// and row states, the sends and the hex-shaft error. It runs once per speed
// period on the data processing thread; the goal is at most 0.2 of the
// cycle of data_proc_cycle_bench.cpp (run them side by side with
// --benchmark_filter='DataProcCycleRowCalc|PopulationSetPointsUpdate').
#include <benchmark/benchmark.h>

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/population/row_seed_record.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/vr_drive_state.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kPopulationBenchRows = 54;

int32_t population_bench_event(int32_t, int32_t, bool, int32_t, const char*, const char*) { return 1; }

veltrin::config::PlanterConfig population_bench_planter() {
  using veltrin::config::PlanterConfig_Population;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kPopulationBenchRows);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->mutable_row_active()->Resize(kPopulationBenchRows, true);
  config.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  for (const double set_point : {30000.0, 32000.0, 34000.0, 36000.0})
    config.mutable_population()->add_set_point(set_point);
  for (int row = 0; row < kPopulationBenchRows; ++row) config.mutable_variable_rate()->add_row_section(-1);
  auto* crop = config.add_crop();
  crop->set_averaging_window_size(300);
  crop->set_population_alert_deviation(1000.0f);
  crop->set_population_alarm_low_pct(80.0f);
  config.set_crop_active_index(0);
  return config;
}

LocationRecord population_bench_period() {
  LocationRecord record;
  record.elapsed_s = 1.0f;
  record.distance_ft = 7.333f;
  record.planting = 1;
  record.planter_seed_time_s = 1.0f;
  record.planter_seed_interval_ms = 66;
  record.sample_flags = kLocationNominalSpacingPending;
  record.sample_extra = 1;
  for (int row = 0; row < kPopulationBenchRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    record.row_seed_counts[r] = 13 + row % 5;
    record.row_seed_time_s[r] = 1.0f;
    record.row_bytes[r] = 0x02;
    record.row_spacing_words[r] = static_cast<uint16_t>(66 | (1u << 14));
  }
  return record;
}

void population_bench_drain() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

void BM_PopulationSetPointsUpdate(benchmark::State& state) {
  const veltrin::config::PlanterConfig config = population_bench_planter();
  const vr_drive_state_t drives{};
  PopulationMonitor monitor(&population_bench_event);
  PopulationContext context{config, drives};
  context.system_state = 2;
  monitor.reset(context);
  const LocationRecord period = population_bench_period();
  const RowSeedRecord seeds(period);
  // Fill the windows: 300 seeds a window at about 15 seeds a period, and
  // the row queues three times as long.
  for (int i = 0; i < 100; ++i) {
    context.now_us += 1'000'000;
    monitor.set_points_update(&seeds, &seeds, nullptr, context, false, false, 1);
    population_bench_drain();
  }
  if (monitor.averager().planter_sums.seed_count < 300.0) state.SkipWithError("the window is not full");
  for (auto _ : state) {
    context.now_us += 1'000'000;
    monitor.set_points_update(&seeds, &seeds, nullptr, context, false, false, 1);
    population_bench_drain();
  }
  benchmark::DoNotOptimize(monitor.record().average_population);
}
BENCHMARK(BM_PopulationSetPointsUpdate);

}  // namespace
