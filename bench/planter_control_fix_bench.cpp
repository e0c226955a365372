// One whole GPS fix through the planter control thread on a 54-row electric
// (kRotor) planter with two kDose products and an in-cab module: from the
// fix to the posted commands, location packets, GUI packet and location
// event (goal: at most 0.5 ms a fix). The rate control is the idle one until
// the rate control joins; each iteration's posts are taken off the inboxes
// outside the timing. Items are fixes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/config_ref.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kFixBenchRows = 54;
constexpr int kFixBenchProducts = 2;
constexpr int64_t kFixBenchStepUs = 200'000;

class FixBenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 100'000'000;
};

veltrin::config::ConfigRef fix_bench_config() {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(kFixBenchRows);
  planter->set_row_spacing(30.0f);
  planter->set_effective_row_spacing(30.0f);
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  planter->mutable_planter_offset()->set_x(-10.0f);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_KROTOR);
  swath->set_section_count(kFixBenchRows);
  for (int row = 0; row < kFixBenchRows; ++row) {
    planter->add_row_active(true);
    planter->add_row_y_offset((static_cast<float>(row) - (kFixBenchRows - 1) / 2.0f) * 2.5f);
    swath->add_row_swath_section(row);
  }
  config.mutable_fertility()->set_fertility_system(PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
  for (int p = 0; p < kFixBenchProducts; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_enabled(true);
    product->set_section_count(kFixBenchRows);
    for (int row = 0; row < kFixBenchRows; ++row) product->add_row_section(row);
  }
  return ConfigRef(std::make_shared<const PlanterConfig>(config), std::make_shared<const CTDependencyList>());
}

Comm::GpsFix fix_bench_fix(int64_t now_us, int index) {
  Comm::GpsFix fix;
  fix.events = Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
  fix.position_time = now_us;
  fix.gps_time = now_us;
  fix.latitude = 42.0 + 4.0e-6 * index;
  fix.longitude = -93.0;
  fix.speed = 5.0f;
  fix.fix_quality = 4;
  fix.satellites = 12;
  fix.average_satellites = 12;
  fix.position_rate = 5;
  fix.hdop = 0.8f;
  return fix;
}

// Takes the posts off the inboxes; returns how many there were.
int64_t fix_bench_drain() {
  int64_t posts = 0;
  for (; ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop(); ++posts) delete command;
  for (; void* packet = ThreadComm::data_comm_packet_pop(); ++posts) release_packet(packet);
  for (; void* packet = ThreadComm::mapping_control_in_pop(); ++posts) release_mapping_control_packet(packet);
  for (; void* packet = ThreadComm::gui_in_pop(); ++posts) release_gui_packet(packet);
  return posts;
}

void BM_PlanterControlFix(benchmark::State& state) {
  FixBenchClock clock;
  auto thread = std::make_unique<PlanterControlThread>(PlanterControlPorts{}, clock);
  apply_configuration(*thread, fix_bench_config());
  thread->mark_configured();
  thread->inputs.incab_present = true;
  int index = 0;
  for (; index < 20; ++index) {  // the filter's first second
    clock.now_us += kFixBenchStepUs;
    thread->handle_gps_fix(fix_bench_fix(clock.now_us, index));
    fix_bench_drain();
  }
  int64_t posts = 0;
  for (auto _ : state) {
    clock.now_us += kFixBenchStepUs;
    thread->handle_gps_fix(fix_bench_fix(clock.now_us, index++));
    state.PauseTiming();
    posts += fix_bench_drain();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // Turn rate, row status, in-cab GPS, motor control, GPS filter, location
  // status, block, map and GUI: 9 a fix.
  state.counters["posts_per_fix"] =
      benchmark::Counter(static_cast<double>(posts) / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_PlanterControlFix)->Unit(benchmark::kMicrosecond);

}  // namespace
