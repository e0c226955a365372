// One cycle of the data processing thread taking a 54-row row-calculation
// packet: the system ready and planting, the field map actively logging
// with its legacy record pending and processed seed data wanted. The cycle
// runs the row calculation, the singulation, spacing and yield-loss blocks
// (posted to the GUI), the processed seed data event and the record's seed
// fields, then completes and publishes the record. Beside it: the packet's
// trip through the DC inbox and the GUI packets drained, without the
// cycle. The time per iteration is the figure (goal: at most 0.1 ms a cycle). The thread
// clock stands still, so no periodic task falls due.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "platform/clock_source.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kCycleBenchRows = 54;
constexpr int64_t kCycleBenchNowUs = 1'000'000'000;
constexpr int64_t kCycleBenchWallUs = 1'700'000'000'000'000;

class CycleBenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return kCycleBenchNowUs; }
  int64_t wall_us() override { return kCycleBenchWallUs; }
};

ThreadComm::DcRowCalcPacket cycle_bench_packet() {
  ThreadComm::DcRowCalcPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
  packet.header.time = kCycleBenchNowUs - 50'000;
  for (int row = 0; row < kCycleBenchRows; ++row) {
    // A few skips and doubles per mille, a spacing deviation and the block's seeds.
    const auto r = static_cast<uint64_t>(row);
    const uint64_t field = (20 + r % 7) | ((10 + r % 5) << 10) | (uint64_t{30} << 20);
    std::memcpy(packet.entries[row], &field, 5);
    packet.entries[row][5] = static_cast<uint8_t>(row % 9);
    packet.entries[row][7] = static_cast<uint8_t>(30 + row % 4);
    packet.block_counts[row] = 0x0121;
    packet.block_duration_ms[row] = 1000;
    packet.block_seeds[row] = static_cast<uint8_t>(30 + row % 4);
  }
  packet.tail[0] = 1;  // new seeds present
  return packet;
}

void cycle_bench_post(const ThreadComm::DcRowCalcPacket& body) {
  void* packet = ThreadComm::alloc_data_comm_packet_body(sizeof(body));
  std::memcpy(packet, &body, sizeof(body));
  ThreadComm::post_data_comm_packet(packet, sizeof(body));
}

// The inboxes the cycle reads, as an earlier benchmark may have left them.
void cycle_bench_clear_inputs() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
}

void cycle_bench_drain() {
  while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

void BM_DataProcCycleRowCalc(benchmark::State& state) {
  cycle_bench_clear_inputs();
  reset_options_to_defaults();
  opt::send_companion_data = 1;
  system_info() = system_info_data{};
  system_info().system_status = 2;
  system_info().planting = 1;
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(kCycleBenchRows);
  for (int row = 0; row < kCycleBenchRows; ++row) planter.mutable_planter()->add_row_active(true);
  planter.mutable_planter()->set_effective_row_spacing(30.0f);
  CycleBenchClock clock;
  ProgramCycleServices services(clock);
  auto record = std::make_unique<data_proc>(services);
  record->config.config = veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(planter),
                                                     std::make_shared<const veltrin::config::CTDependencyList>());
  services.attach(*record);
  const ThreadComm::DcRowCalcPacket packet = cycle_bench_packet();
  // Warm-up: the first cycle's resets and periodic tasks, then logging starts.
  record->run();
  cycle_bench_post(packet);
  record->run();
  cycle_bench_drain();
  if (record->field_map.field_map_state != ACTIVELY_LOGGING) state.SkipWithError("the field map is not logging");
  for (auto _ : state) {
    cycle_bench_post(packet);
    record->run();
    cycle_bench_drain();
  }
  cycle_bench_drain();
  system_info() = system_info_data{};
  reset_options_to_defaults();
}
BENCHMARK(BM_DataProcCycleRowCalc);

// The baseline: the packet's trip through the DC inbox and its release.
void BM_DataProcCycleInboxOnly(benchmark::State& state) {
  const ThreadComm::DcRowCalcPacket packet = cycle_bench_packet();
  for (auto _ : state) {
    cycle_bench_post(packet);
    release_packet(ThreadComm::wait_data_comm_packet());
    cycle_bench_drain();
  }
}
BENCHMARK(BM_DataProcCycleInboxOnly);

}  // namespace
