// A full 25-slot rotation of the row bus, both channels (RS485 Bus #0 and
// #1), with the four Tessik Connectors of a 54-row planter running and
// answering every request as connectors do: new seeds in every answer,
// calculations, row-unit records and calculation data 2 by the rotation.
// At 40 ms frames the rotation is one second of the connectors' traffic.
// Beside it, the baseline: the same rotation of the same requests and
// answers with periphs that do nothing with them, the bus's share alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/buses/bus_rs485.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sources/data_source.h"
#include "config_manager/module_row_map.h"
#include "driver_bench_support.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"
#include "util/crc16.h"

namespace {

constexpr int64_t kTkBenchFrameUs = 40'000;
constexpr int kTkBenchSlots = Comm::kRs485SlotCount;
// Each of the four connectors answers in 8 of the 25 slots.
constexpr int kTkBenchAnswers = 4 * 8;
constexpr std::size_t kTkBenchCommandBytes = Comm::kRs485CommandSlots * Comm::kRs485CommandSize;
constexpr uint8_t kTkBenchHardware = 55;
constexpr std::size_t kTkBenchRumRecord = 32;

using Commands = std::array<uint8_t, kTkBenchCommandBytes>;

void tk_bench_drain_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// The data-2 block a running connector answers the command with; empty for none.
std::vector<uint8_t> tk_bench_data2(std::span<const uint8_t, Comm::kRs485CommandSize> command) {
  switch (command[0]) {
    case Comm::PERIPH_CMD_RESET:
      return std::vector<uint8_t>(5, 0);  // version 0.0.0: no update
    case Comm::TK_CMD_GET_SYSTEM_CONFIG: {
      std::vector<uint8_t> config(16, 1);  // a seed sensor on every channel
      config.push_back(kTkBenchHardware);
      return config;
    }
    case Comm::TK_CMD_GET_CALC_DATA: {
      std::vector<uint8_t> calc(16 * 8);
      for (std::size_t i = 0; i < calc.size(); ++i) calc[i] = static_cast<uint8_t>(i * 7);
      return calc;
    }
    case Comm::TK_CMD_GET_CALC_DATA2: {
      std::vector<uint8_t> calc2(51, 3);
      calc2[50] = 4;
      return calc2;
    }
    case Comm::TK_CMD_GET_RUM_DATA: {
      std::vector<uint8_t> records;
      for (std::size_t c = 1; c < Comm::kRs485CommandSize; ++c) {
        std::vector<uint8_t> record(kTkBenchRumRecord, 40);
        record[0] = command[c];
        record[4] = 0xC0;  // valid, with load-sensor data
        records.insert(records.end(), record.begin(), record.end());
      }
      return records;
    }
    default:
      return {};
  }
}

// The answer frame of a connector at address to the commands of a request.
std::vector<uint8_t> tk_bench_answer(uint8_t address, const Commands& commands) {
  std::vector<uint8_t> frame(Comm::kRs485ResponseHeaderSize, 0);
  frame[0] = Comm::kRs485ResponseStart;
  frame[1] = address;
  // Bucket 0, the new-seed answer: a seed or two per channel, three shaft words, 12.5 V.
  for (std::size_t i = 0; i < 10; ++i) frame[3 + i] = static_cast<uint8_t>(0x21 + i);
  for (std::size_t i = 10; i < 16; i += 2) {
    frame[3 + i] = 0x58;  // 600, tier 1
    frame[4 + i] = 0x42;
  }
  frame[21] = 125;
  std::vector<uint8_t> data2;
  for (std::size_t slot = 0; slot < Comm::kRs485CommandSlots && data2.empty(); ++slot) {
    data2 = tk_bench_data2(std::span<const uint8_t, Comm::kRs485CommandSize>(
        commands.data() + slot * Comm::kRs485CommandSize, Comm::kRs485CommandSize));
  }
  frame[22] = static_cast<uint8_t>(data2.size());
  const uint16_t header_crc = crc16_ccitt(std::span<const uint8_t>(frame).subspan(1, 23));
  frame[24] = static_cast<uint8_t>(header_crc);
  frame[25] = static_cast<uint8_t>(header_crc >> 8);
  if (!data2.empty()) {
    const uint16_t crc = crc16_ccitt(data2);
    frame.insert(frame.end(), data2.begin(), data2.end());
    frame.push_back(static_cast<uint8_t>(crc));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
  }
  return frame;
}

// One row-bus channel with its connectors: each request is answered in the
// next frame. The commands each slot carried are kept, and the answer made
// for them, so that a rotation of unchanged requests costs the connectors
// nothing.
class TkBenchChannel final : public Comm::DataSource {
 public:
  int read(std::span<uint8_t> buffer) override {
    if (due_ == nullptr) return 0;
    const std::size_t count = std::min(due_->size(), buffer.size());
    std::copy_n(due_->begin(), count, buffer.begin());
    due_ = nullptr;
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    Commands commands{};
    std::copy_n(bytes.begin() + Comm::kRs485CommandOffset, commands.size(), commands.begin());
    const std::size_t slot = bytes[2] % kTkBenchSlots;
    std::vector<uint8_t>& answer = answers_[slot];
    if (answer.empty() || commands != slot_commands[slot] || answer[1] != bytes[1]) {
      slot_commands[slot] = commands;
      answer = tk_bench_answer(bytes[1], commands);
    }
    due_ = &answer;
    return static_cast<int>(bytes.size());
  }

  std::array<Commands, kTkBenchSlots> slot_commands{};

 private:
  std::array<std::vector<uint8_t>, kTkBenchSlots> answers_;
  const std::vector<uint8_t>* due_ = nullptr;
};

// The bus with both channels answering, over the bench clock.
struct TkBenchBus {
  explicit TkBenchBus(Comm::Rs485DiscoveryInit init) : registry(modes, clock, std::move(init)) {}

  // Runs a frame; the answers handed over.
  int frame() {
    clock.now_us += kTkBenchFrameUs;
    const int answers = bus.run_slot();
    tk_bench_drain_inboxes();
    return answers;
  }
  int rotation() {
    int answers = 0;
    for (int slot = 0; slot < kTkBenchSlots; ++slot) answers += frame();
    return answers;
  }

  DriverBenchClock clock;
  Comm::CommModes modes;
  Comm::Rs485Registry registry;
  std::array<TkBenchChannel, 2> channels;
  Comm::BusRs485 bus{registry, channels[0], channels[1], modes, clock};
};

// The driver of a 54-row planter (built-in map: 16 rows on each of #1A,
// #1B and #2A, 6 on #2B) brought up to running on the bus.
struct RunningTkBus {
  RunningTkBus() {
    driver.set_bus_kind(Comm::kBusKindRs485);
    driver.enable(1);
    ThreadComm::TkStartupRecord startup{};
    startup.averaging_window = 10;
    startup.row_count = 54;
    std::fill(std::begin(startup.row_active), std::end(startup.row_active), uint8_t{1});
    ThreadComm::comm_in_tk_startup_cmd command(startup);
    driver.handle_command(command);
    for (int rotation = 0; rotation < 40 && !driver.is_ready(); ++rotation) bus.rotation();
    bus.rotation();  // one whole rotation of running requests
  }

  TkBenchBus bus{{.tessik_conn = [this] { return driver.tessik_conn_init(bus.registry); },
                  .kv = {},
                  .ls = {},
                  .cx = {},
                  .fatal = {}}};
  Comm::DcPoster poster{DroppingDcInbox::inbox()};
  ThreadComm::ModuleRowMap row_map;
  Comm::PlanterFeatureStatus features{row_map, poster};
  Comm::TessikConn driver{{.clock = bus.clock,
                           .poster = poster,
                           .modes = bus.modes,
                           .features = &features,
                           .set_powerup = {},
                           .restart_row_cycle = {},
                           .set_sim_slot_count = {},
                           .live_seed_periph = {},
                           .send_gateway_packet = {},
                           .send_hex_shaft = {},
                           .reset_nbm_sim = {}}};
};

void BM_TkRowBusRotation(benchmark::State& state) {
  RunningTkBus running;
  if (!running.driver.is_ready()) {
    state.SkipWithError("the connectors did not run");
    return;
  }
  for (auto _ : state) {
    const int answers = running.bus.rotation();
    benchmark::DoNotOptimize(answers);
    if (answers != kTkBenchAnswers) state.SkipWithError("a connector went unanswered");
  }
  state.counters["answers/rotation"] = kTkBenchAnswers;
}
BENCHMARK(BM_TkRowBusRotation);

// A periph in a connector's place that sends the connector's recorded
// requests and ignores the answers.
class TkBenchStandIn final : public Comm::Rs485PeriphHooks {
 public:
  explicit TkBenchStandIn(const std::array<Commands, kTkBenchSlots>& slot_commands) : slot_commands_(slot_commands) {}

  void on_response(Comm::rs485_periph&) override {}
  bool get_request(Comm::rs485_periph& periph) override {
    const Commands& commands = slot_commands_[static_cast<std::size_t>(periph.slot % kTkBenchSlots)];
    std::copy(commands.begin(), commands.end(), periph.request.begin() + Comm::kRs485CommandOffset);
    periph.timeout_s = 1;
    return true;
  }
  void on_error(Comm::rs485_periph&, int) override {}
  void fill_status(Comm::rs485_periph&, std::span<uint8_t>) override {}

 private:
  const std::array<Commands, kTkBenchSlots>& slot_commands_;
};

void BM_TkRowBusRotationBaseline(benchmark::State& state) {
  RunningTkBus running;
  if (!running.driver.is_ready()) {
    state.SkipWithError("the connectors did not run");
    return;
  }
  // Each stand-in takes its connector's slots and address.
  constexpr std::array<int, 8> kSlotsA = {0, 3, 6, 9, 12, 15, 18, 21};
  constexpr std::array<int, 8> kSlotsB = {1, 4, 7, 10, 13, 16, 19, 22};
  std::vector<std::unique_ptr<TkBenchStandIn>> stand_ins;
  std::vector<std::unique_ptr<Comm::rs485_periph>> periphs;
  Comm::Rs485Registry* registry = nullptr;
  TkBenchBus baseline{
      {.tessik_conn =
           [&] {
             for (int connector = 0; connector < 4; ++connector) {
               const auto channel = static_cast<std::size_t>(connector / 2);
               stand_ins.push_back(std::make_unique<TkBenchStandIn>(running.bus.channels[channel].slot_commands));
               periphs.push_back(std::make_unique<Comm::rs485_periph>(*stand_ins.back(), "stand-in", connector % 2));
               registry->add_rs485_periph(*periphs.back(), static_cast<int>(channel),
                                          connector % 2 == 0 ? kSlotsA : kSlotsB);
             }
             return true;
           },
       .kv = {},
       .ls = {},
       .cx = {},
       .fatal = {}}};
  registry = &baseline.registry;
  baseline.rotation();  // the first rotation only sends
  for (auto _ : state) {
    const int answers = baseline.rotation();
    benchmark::DoNotOptimize(answers);
    if (answers != kTkBenchAnswers) state.SkipWithError("a stand-in went unanswered");
  }
  state.counters["answers/rotation"] = kTkBenchAnswers;
}
BENCHMARK(BM_TkRowBusRotationBaseline)->Name("BM_TkRowBusRotation/baseline_bus_only");

}  // namespace
