// One whole GPS fix through the planter control thread on an electric
// (kRotor) planter of 16, 24 or 54 rows with two kDose products and an
// in-cab module, seeding and kDose in automatic mode over a prescription of
// zone stripes 19 m deep: from the fix through the rate control and its
// look-ahead to the posted commands, location packets, GUI packet and
// location event (goal: at most 0.5 ms a fix). Beside it the worst case of
// the same planter, one zone over the whole reach (goal at 54 rows: at most
// 0.25 ms a fix). Each iteration's posts are taken off the inboxes outside
// the timing; the loop's bookkeeping after the fix is timed with it. The
// path is 1,000 fixes long, so the iterations are fixed.
// Items are fixes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "dataproc/planter_control/control_port_objects.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "support/krotor_prescription_planter.h"
#include "support/manual_clock.h"
#include "support/striped_prescription.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int64_t kFixBenchStepUs = 200'000;
constexpr int64_t kFixBenchFixes = 1'000;
constexpr int64_t kFixBenchStripePx = 128;
constexpr int64_t kFixBenchOneZonePx = 1 << 20;  // no boundary anywhere on the path
constexpr int64_t kFixBenchTilesNorth = 16;

// Takes the posts off the inboxes; returns how many there were, and counts
// motor commands whose first row has a next zone ahead.
int64_t fix_bench_drain(int64_t& next_zones) {
  int64_t posts = 0;
  for (; ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop(); ++posts) {
    const auto* motor = dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(command);
    if (motor != nullptr && motor->drives[0].next_zone != 0) ++next_zones;
    delete command;
  }
  for (; void* packet = ThreadComm::data_comm_packet_pop(); ++posts) release_packet(packet);
  for (; void* packet = ThreadComm::mapping_control_in_pop(); ++posts) release_mapping_control_packet(packet);
  for (; void* packet = ThreadComm::gui_in_pop(); ++posts) release_gui_packet(packet);
  return posts;
}

// The prescription as the mapping thread hands it over.
void fix_bench_load_prescription(PlanterControlThread& thread, int64_t stripe_px) {
  void* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlPrescriptionMapPacket));
  thread.handle_packet(new (memory) PlanterControlPrescriptionMapPacket{
      PLANTER_CONTROL_IN_INITIALIZE_MAP_VR, striped_prescription_map(stripe_px, kFixBenchTilesNorth),
      striped_prescription_table()});
}

void planter_control_fix_bench(benchmark::State& state, bool with_rate_control, int64_t stripe_px, int rows) {
  ManualClock clock(100'000'000, 100'000'000);
  auto thread = std::make_unique<PlanterControlThread>(PlanterControlPorts{}, clock);
  std::optional<ControlPortObjects> ports;
  if (with_rate_control) ports.emplace(*thread);
  apply_configuration(*thread, krotor_prescription_planter_config(rows));
  thread->mark_configured();
  thread->inputs.incab_reported = true;
  thread->inputs.lintrel_reported = true;
  thread->periodic();
  fix_bench_load_prescription(*thread, stripe_px);
  int64_t next_zones = 0;
  int index = 0;
  for (; index < 20; ++index) {  // the filter's first second
    clock.advance_us(kFixBenchStepUs);
    thread->handle_gps_fix(krotor_prescription_fix(clock.monotonic_us(), index));
    fix_bench_drain(next_zones);
  }
  int64_t posts = 0;
  next_zones = 0;
  for (auto _ : state) {
    clock.advance_us(kFixBenchStepUs);
    thread->handle_gps_fix(krotor_prescription_fix(clock.monotonic_us(), index++));
    thread->periodic();
    state.PauseTiming();
    posts += fix_bench_drain(next_zones);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // Turn rate, row status, in-cab GPS, motor control, GPS filter, location
  // status, block, map, GUI, the rate report with rate control, and now
  // and then the swath and lift states.
  state.counters["posts_per_fix"] =
      benchmark::Counter(static_cast<double>(posts) / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
  state.counters["next_zone_share"] = benchmark::Counter(static_cast<double>(next_zones) /
                                                         static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

// The rows come from the benchmark's argument.
void BM_PlanterControlFix(benchmark::State& state) {
  planter_control_fix_bench(state, true, kFixBenchStripePx, static_cast<int>(state.range(0)));
}
// The worst case of the look-ahead: one zone, so every row walks its whole
// reach and finds no boundary.
void BM_PlanterControlFixNoBoundaryInReach(benchmark::State& state) {
  planter_control_fix_bench(state, true, kFixBenchOneZonePx, static_cast<int>(state.range(0)));
}
// The baseline: the same fixes with the idle rate control, swath mode and
// report, which command no rates and look nothing up.
void BM_PlanterControlFixIdleRateControl(benchmark::State& state) {
  planter_control_fix_bench(state, false, kFixBenchStripePx, kKrotorPrescriptionRows);
}
// Each row count's striped case beside its worst case.
void fix_bench_rows(benchmark::internal::Benchmark* bench) {
  bench->ArgName("rows")->Iterations(kFixBenchFixes)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PlanterControlFix)->Apply(fix_bench_rows)->Arg(16)->Arg(24)->Arg(54);
BENCHMARK(BM_PlanterControlFixNoBoundaryInReach)->Apply(fix_bench_rows)->Arg(16)->Arg(24)->Arg(54);
BENCHMARK(BM_PlanterControlFixIdleRateControl)->Iterations(kFixBenchFixes)->Unit(benchmark::kMicrosecond);

}  // namespace
