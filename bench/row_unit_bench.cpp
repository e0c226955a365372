// One ten-sequence block of the row-unit data set on a 54-row planter whose
// modules send every message kind: down-force monitor, status byte and
// three auxiliary sensors every 2nd sequence, the second monitor every 5th.
// Each block builds its events (with and without the companion's data
// events) and posts the row-unit and row lift status packets.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "PlanterConfig.pb.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

alignas(8) std::array<uint8_t, 4096> row_unit_bench_body;

void* row_unit_bench_alloc(std::size_t) { return row_unit_bench_body.data(); }
void row_unit_bench_post(void*) {}

void row_unit_block(benchmark::State& state) {
  const bool events = state.range(0) != 0;
  const bool was_active = ThreadComm::companion_comm_active();
  ThreadComm::set_companion_comm_active(events);
  Comm::DataSetRegistry registry;
  Comm::DcPoster poster({row_unit_bench_alloc, row_unit_bench_post});
  Comm::SrmRowUnitDataProcessor processor(registry, poster);
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(Comm::kDataSetRows);
  processor.configure(config);
  Comm::RowUnitDataSet& set = processor.set();
  int sequence = 0;
  int64_t now = 1'000'000;
  for (auto _ : state) {
    for (int step = 0; step < 10; ++step, ++sequence, now += 100'000) {
      const auto seq = static_cast<uint8_t>(sequence % 60);
      const std::array<uint8_t, 6> monitor{seq, 120, 0, 110, 5, 0x31};
      const std::array<uint8_t, 5> monitor2{seq, 0, 12, 0x20, 0x03};
      const std::array<uint8_t, 8> status{seq, 0, 15, 0, 0, 0, 0, 0};
      for (int row = 0; row < Comm::kDataSetRows; ++row) {
        if (sequence % 5 == 0) set.on_kv_monitor2(now, row, monitor2);
        if (sequence % 2 != 0) continue;
        set.on_kv_monitor(now, row, monitor);
        set.on_status(now, row, status);
        for (int sensor = 0; sensor < Comm::kRowUnitSensors; ++sensor) {
          set.on_aux_status(now, row, seq, sensor, Comm::aux_sensor_record(static_cast<uint16_t>(sensor + 1), 2000));
        }
      }
    }
    while (void* packet = ThreadComm::planter_control_in_pop()) release_planter_control_packet(packet);
  }
  ThreadComm::set_companion_comm_active(was_active);
  state.SetLabel(events ? "one block, events built" : "one block, no events");
}
BENCHMARK(row_unit_block)->Arg(1)->Arg(0);

}  // namespace
