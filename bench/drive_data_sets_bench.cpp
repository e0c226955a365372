// One second of a 54-row planter at the modules' full rate (ten sequences)
// through the electric drive status set and the new seed set, with
// changing drive values so that every sequence writes the status log. The
// time per iteration is the share of one core those sets take.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "comm/datasets/edrive_status_data_set.h"
#include "comm/datasets/new_seed_data_set.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kRows = 54;
constexpr int kSequencesPerSecond = 10;

// A DC inbox that drops what is posted into one reused record.
std::array<uint8_t, 4096> dropped_record;
// Every allocation returns the same buffer, so a record is overwritten by the next one. That works
// because drop_post neither keeps nor reads it.
void* drop_alloc(std::size_t) { return dropped_record.data(); }
void drop_post(void*) {}

// Pops until the inbox returns null and releases each record. The benchmark calls it once per
// iteration, inside the timing, so records do not pile up from one iteration to the next.
void drain_planter_control() {
  while (void* record = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(record);
}

veltrin::config::PlanterConfig planter() {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kRows);
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KSORT);
  for (int r = 0; r < kRows; ++r) config.mutable_planter()->add_row_active(true);
  config.mutable_variable_rate()->add_planting_drive_section();
  return config;
}

void BM_DriveDataSetsOneSecond(benchmark::State& state) {
  Comm::DcPoster poster({drop_alloc, drop_post});
  const veltrin::config::PlanterConfig config = planter();
  // The map, the ready state and the registry are declared before the processors, so they are
  // destroyed after them.
  ThreadComm::ModuleRowMap row_map;
  ThreadComm::row_module_map_update(row_map, config);
  Comm::CommReadyState ready;
  ready.ready = true;
  Comm::DataSetRegistry registry;
  Comm::SrmEDriveStatusProcessor edrive(registry, system_clock_source(), poster, row_map);
  Comm::SrmNewSeedProcessor new_seed(registry, system_clock_source(), poster, ready);
  edrive.configure(config);
  new_seed.configure(config);
  // Runs on across iterations. Each iteration starts at a multiple of ten and so does the same mix
  // of work.
  int sequence = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSequencesPerSecond; ++i, ++sequence) {
      // At most 59, so it fits in six bits and leaves the top two free for the group number.
      const auto s = static_cast<uint8_t>(sequence % 60);
      const int64_t now = system_clock_source().monotonic_us();
      // Wraps to 0 at sequence 256. Only even sequences send it, so it moves by 2 between status
      // messages.
      const auto speed = static_cast<uint8_t>(sequence);
      for (int row = 0; row < kRows; ++row) {
        // The drive set is addressed by module, counted from 1, and the seed set by row, counted
        // from 0.
        const int module = row + 1;
        // Five of the ten sequences pass, giving 270 seed messages and 810 drive status messages
        // per iteration.
        if (sequence % 2 == 0) {
          const std::array<uint8_t, 8> seed{s, 0x03, 0x10, 0, 0x01, 0x10, 0x40, 0x01};
          new_seed.set().on_seed_data(now, row, seed);
          for (int group = 0; group < 3; ++group) {
            // The first byte packs the group above the sequence second: group 2 with s = 5 gives
            // 128 + 5 = 133.
            const std::array<uint8_t, 6> status{static_cast<uint8_t>(s | (group << 6)), 6, speed, 1, 0xF4, 1};
            edrive.set().on_status(now, module, status);
            // Inside the even branch this holds only for multiples of ten, so groups 0 and 1 of
            // each row report once per iteration.
            if (group < 2 && sequence % 5 == 0) new_seed.set().on_krotor_status(now, row, status);
          }
        }
        // True once per iteration: 162 diagnostics and 162 performance messages.
        if (sequence % 10 == 0) {
          for (int group = 0; group < 3; ++group) {
            const std::array<uint8_t, 8> diagnostics{
                static_cast<uint8_t>(s | (group << 6)), 0x20, 0x3E, 0x13, 120, 100, 0, 0};
            edrive.set().on_diagnostics(now, module, diagnostics);
            const std::array<uint8_t, 6> performance{static_cast<uint8_t>(s | (group << 6)), 0x10, 5, 0, 0, 0};
            edrive.set().on_performance(now, module, performance);
          }
        }
      }
    }
    // Both processors tick once per iteration, after all ten sequences have been taken in.
    edrive.tick(system_clock_source().monotonic_us(), true);
    new_seed.tick(system_clock_source().monotonic_us(), false);
    drain_planter_control();
  }
}
BENCHMARK(BM_DriveDataSetsOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
