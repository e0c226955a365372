// The row-module driver of a full planter (55 simulated modules, 54 rows)
// once it runs: one transmit pass of a 40 ms frame (a motor command and a
// GPS time for the fix, then every packet the driver has until it has
// none), and one status cycle of all 54 rows through the receive path,
// beside the same cycle fed straight to the row data sets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_base.h"
#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/sim/sim_periph.h"
#include "comm/sim/sim_srm_chain.h"
#include "config_manager/module_row_map.h"
#include "driver_bench_support.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Each benchmark builds a RunningSrmDriver, which joins a driver to a chain of simulated modules
// and steps both on a hand-moved clock until the driver reports running; if it does not get there,
// the benchmark is skipped. After that the chain is left alone: the timed loops move the clock
// themselves and give the driver commands or prebuilt packets directly. Both loops also empty the
// planter control and logging inboxes on every pass, so that posted packets do not pile up, and
// this draining is part of the measured time.
constexpr int kSrmBenchModules = 55;
constexpr int kSrmBenchRows = 54;
constexpr int64_t kSrmBenchFrameUs = 40'000;

// The two inboxes need different release functions, so each has its own loop; a null pop means
// that inbox is empty.
void srm_bench_drain_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
}

// A driver whose 55 simulated modules have been brought up to running.
struct RunningSrmDriver {
  // The modules join the chain before the driver is enabled and configured. The first loop gives
  // up after 3000 frames, 120 s of simulated time, without reporting it, so a user of this struct
  // must check srm.state() before measuring.
  RunningSrmDriver() {
    for (int module = 0; module < kSrmBenchModules; ++module) {
      chain.add(0x10000u + static_cast<uint64_t>(module), Comm::FirmwareVersion{});
    }
    srm.enable(1);
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(kSrmBenchRows);
    srm.handle_srm_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
    srm.handle_srm_command(ThreadComm::comm_in_srm_periph_config{});
    for (int frame = 0; frame < 3000 && srm.state() != Comm::SRM_DRIVER_STATE_RUNNING; ++frame) step();
    // These 250 frames add 10 s of simulated time.
    for (int frame = 0; frame < 250; ++frame) step();  // the last modules finish configuring
  }

  // Runs one frame: the driver first reads what the modules have due at this time, then its own
  // packets go to the chain until get_write_data returns 0. The buffer is reused, so only the
  // first length bytes belong to the current packet. The clock moves last, so both directions see
  // the same time.
  void step() {
    Comm::SimPacket packet{};
    while (chain.next_packet(static_cast<uint64_t>(clock.now_us), packet)) srm.process_read_data(packet);
    while (const int length = srm.get_write_data(packet)) chain.receive(std::span<const uint8_t>(packet).first(length));
    srm_bench_drain_inboxes();
    clock.now_us += kSrmBenchFrameUs;
  }

  // Members are initialised in this order, and features, ready and srm are built from the ones
  // above them, so they must stay below what they use.
  DriverBenchClock clock;
  Comm::DcPoster poster{DroppingDcInbox::inbox()};
  Comm::CommModes modes;
  Comm::DataSetRegistry registry;
  ThreadComm::ModuleRowMap row_map;
  Comm::PlanterFeatureStatus features{row_map, poster};
  Comm::CommReady ready{poster, clock, modes};
  Comm::Srm srm{{clock, poster, row_map, features, ready, registry, modes, {}}};
  Comm::SimSrmChain chain;
};

// Builds a zeroed packet of header, data and two trailing bytes that stay 0. The source goes into
// the id from bit 16 and is read back there as 8 bits, so it must not exceed 255.
std::vector<uint8_t> srm_bench_message(uint32_t key, int source, std::vector<uint8_t> data) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + 2, 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, key);
  // The OR keeps the id bits already set for the key, so the key has to be written first.
  Comm::set_incab_id(packet, Comm::incab_id(packet) | uint32_t{15} << 28 | static_cast<uint32_t>(source) << 16);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

void BM_SrmTransmitPass(benchmark::State& state) {
  RunningSrmDriver driver;
  if (driver.srm.state() != Comm::SRM_DRIVER_STATE_RUNNING) {
    state.SkipWithError("the modules did not run");
    return;
  }
  ThreadComm::comm_in_srm_motor_control motors;
  motors.drive_mask = ~uint64_t{0};
  ThreadComm::comm_in_srm_du_gps gps;
  Comm::SimPacket packet{};
  int64_t packets = 0;
  for (auto _ : state) {
    driver.clock.now_us += kSrmBenchFrameUs;
    // Both commands carry the new clock time, so each pass brings a fresh fix rather than a
    // repeated one.
    motors.fix_time_us = driver.clock.now_us;
    gps.gps.fix_time_us = driver.clock.now_us;
    driver.srm.handle_srm_command(motors);
    driver.srm.handle_srm_command(gps);
    while (const int length = driver.srm.get_write_data(packet)) {
      benchmark::DoNotOptimize(length);
      ++packets;
    }
    srm_bench_drain_inboxes();
  }
  state.counters["packets/pass"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SrmTransmitPass);

// Per row: seed data, both Kalvorn monitors, status, aux status, kRotor status and diagnostics, kDose status.
std::vector<std::vector<uint8_t>> srm_bench_status_cycle() {
  std::vector<std::vector<uint8_t>> cycle;
  for (int row = 0; row < kSrmBenchRows; ++row) {
    // Row 0 sends from the second module address, so the rows take slots 1 to 54 and slot 0 sends
    // nothing here.
    const int source = Comm::kFirstSrmAddress + 1 + row;
    const auto varied = static_cast<uint8_t>(row);
    cycle.push_back(srm_bench_message(0xF2B9, source, {2, 24, 0x44, 0x08, 1, 0x10, 0x40, 0x1F}));
    cycle.push_back(srm_bench_message(0xF2A0, source, {2, 120, 0, 110, 5, 0x31, 0, 0}));
    cycle.push_back(srm_bench_message(0xF2A1, source, {2, 0, 12, 0x20, 0x03, 0, 0, 0}));
    cycle.push_back(srm_bench_message(0xF2A4, source, {2, 0, 15, 0, varied, 0, 0, 0}));
    cycle.push_back(srm_bench_message(0xF2A6, source, {2, 0x10, 0x20, 0x30, 6, 9, 0x40, 0}));
    cycle.push_back(srm_bench_message(167, source, {2, 0x21, 0x10, 0, 0x20, 0, 0, 0}));
    cycle.push_back(srm_bench_message(172, source, {2, 0x40, 0, 0x12, 0, 0, 0, 0}));
    cycle.push_back(srm_bench_message(152, source, {2, 0, 0, 0x10, 0, 0, 0, 0}));
  }
  return cycle;
}

// The whole receive path, or (baseline) only the row data sets it feeds.
template <bool kWholeDriver>
void BM_SrmReceiveStatusCycle(benchmark::State& state) {
  RunningSrmDriver driver;
  if (driver.srm.state() != Comm::SRM_DRIVER_STATE_RUNNING) {
    state.SkipWithError("the modules did not run");
    return;
  }
  std::vector<std::vector<uint8_t>> cycle = srm_bench_status_cycle();
  uint8_t sequence = 2;
  for (auto _ : state) {
    // Steps through the even values below 64: 4, 6, up to 62, then 0 and 2 again. The first data
    // byte of a message therefore differs from the one it had in the cycle before.
    sequence = static_cast<uint8_t>((sequence + 2) & 0x3F);
    for (std::vector<uint8_t>& packet : cycle) {
      packet[Comm::kIncabHeaderLength] = sequence;
      if constexpr (kWholeDriver) {
        driver.srm.process_read_data(packet);
      } else {
        const uint32_t id = Comm::incab_id(packet);
        // Undoes the addressing of srm_bench_message: row 0 gives slot 1, row 53 gives slot 54.
        const int slot = static_cast<int>((id >> 16) & 0xFF) - Comm::kFirstSrmAddress;
        benchmark::DoNotOptimize(
            driver.srm.row_data().route(driver.clock.now_us, slot, Comm::can_key(id), Comm::incab_data(packet)));
      }
    }
    driver.clock.now_us += 2 * kSrmBenchFrameUs;
    srm_bench_drain_inboxes();
  }
  // 54 rows of 8 messages make 432 for both variants, so their times compare directly.
  state.counters["messages/cycle"] = static_cast<double>(cycle.size());
}
BENCHMARK(BM_SrmReceiveStatusCycle<true>)->Name("BM_SrmReceiveStatusCycle");
BENCHMARK(BM_SrmReceiveStatusCycle<false>)->Name("BM_SrmReceiveStatusCycle/baseline_row_data_only");

}  // namespace
