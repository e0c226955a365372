// The Tessik Connector driver running on the row bus, after connectors that
// answer its bring-up, with any row map and then any mix of commands
// (snapshots, live seed, seed transitions) and answers of any bytes and
// block lengths to the requests it makes. Nothing is read or written out of
// bounds, whatever the answers' lengths and the snapshot's section, length
// and row map.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/drivers/tessik_conn.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/rs485_registry.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_tk_packets.h"
#include "platform/clock_source.h"

namespace {

class TkRunningClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

void* tk_running_alloc(std::size_t size) { return ::operator new(size); }
void tk_running_post(void* record) { ::operator delete(record); }

// Lets the periph's connector fill its request for slot, as the bus does;
// the id of the last command placed, or 0.
int ask(Comm::rs485_periph& periph, int slot) {
  periph.slot = slot;
  std::fill_n(periph.request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
              uint8_t{0});
  periph.reply_buckets.fill(0);
  if (!periph.hooks->get_request(periph)) return 0;
  int last = 0;
  for (int i = 0; i < Comm::kRs485CommandSlots; ++i) {
    const int command = periph.request[static_cast<std::size_t>(Comm::kRs485CommandOffset + i * Comm::kRs485CommandSize)];
    if (command != 0) last = command;
  }
  return last;
}

void answer(Comm::rs485_periph& periph, const std::vector<uint8_t>& data2) {
  periph.response.fill(0);
  periph.response[22] = static_cast<uint8_t>(data2.size());
  std::copy(data2.begin(), data2.end(), periph.response.begin() + Comm::kRs485ResponseHeaderSize);
  periph.hooks->on_response(periph);
}

// Every 100 ms each connector is asked in its first slot and answers its
// reset, configuration and active rows, until the driver runs.
void bring_up(Comm::TessikConn& driver, Comm::Rs485Registry& registry, TkRunningClock& clock) {
  std::vector<uint8_t> config(17, 1);
  config[16] = 40;
  for (int round = 0; round < 100 && !driver.is_ready(); ++round) {
    clock.now_us += 100'000;
    for (int channel = 0; channel < Comm::kRs485ChannelCount; ++channel) {
      for (int slot = 0; slot < 2; ++slot) {
        Comm::rs485_periph* periph = registry.periph_in_slot(channel, slot);
        if (periph == nullptr) continue;
        switch (ask(*periph, slot)) {
          case Comm::PERIPH_CMD_RESET: answer(*periph, {1, 2, 3, 0x34, 0x12}); break;
          case Comm::TK_CMD_GET_SYSTEM_CONFIG: answer(*periph, config); break;
          case Comm::TK_CMD_SET_ACTIVE_ROWS: answer(*periph, {}); break;
          default: break;
        }
      }
    }
  }
}

void command(Comm::TessikConn& driver, FuzzedDataProvider& provider) {
  using namespace ThreadComm;
  switch (provider.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: {
      TkStartupRecord record{};
      const std::vector<uint8_t> bytes = provider.ConsumeBytes<uint8_t>(sizeof record);
      std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(&record));
      comm_in_tk_startup_cmd startup(record);
      driver.handle_command(startup);
      break;
    }
    case 1: {
      const auto section = provider.ConsumeIntegral<int32_t>();
      comm_in_tk_snapshot_cmd snapshot(section, provider.ConsumeIntegralInRange<int32_t>(-40, 1100));
      driver.handle_command(snapshot);
      break;
    }
    case 2: {
      const auto row = provider.ConsumeIntegralInRange<int32_t>(-2, 60);
      comm_in_tk_start_live_seed_data_cmd start(row, provider.ConsumeIntegral<int32_t>());
      driver.handle_command(start);
      break;
    }
    case 3: {
      comm_in_tk_stop_live_seed_data_cmd stop;
      driver.handle_command(stop);
      break;
    }
    case 4: {
      comm_in_tk_set_down_force_low_threshold_cmd threshold(provider.ConsumeIntegral<int32_t>(),
                                                            provider.ConsumeIntegral<int32_t>());
      driver.handle_command(threshold);
      break;
    }
    default: {
      comm_in_tk_start_report_seed_transitions transitions;
      driver.handle_command(transitions);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  TkRunningClock clock;
  Comm::CommModes modes;
  modes.omap = true;
  Comm::DcPoster poster({tk_running_alloc, tk_running_post});
  Comm::Rs485Registry registry(modes, clock);
  // No connector around the driver: every service it calls out to does nothing.
  Comm::TessikConn driver({.clock = clock,
                           .poster = poster,
                           .modes = modes,
                           .set_powerup = {},
                           .restart_row_cycle = {},
                           .set_sim_slot_count = {},
                           .live_seed_periph = {},
                           .send_gateway_packet = {},
                           .send_hex_shaft = {},
                           .reset_nbm_sim = {}});
  driver.set_bus_kind(Comm::kBusKindRs485);
  driver.tessik_conn_init(registry);
  driver.enable(1);
  bring_up(driver, registry, clock);
  if (!driver.is_ready()) std::abort();
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 100'000);
    if (provider.ConsumeBool()) {
      command(driver, provider);
      continue;
    }
    const int channel = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485ChannelCount - 1);
    const int slot = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485SlotCount - 1);
    Comm::rs485_periph* periph = registry.periph_in_slot(channel, slot);
    if (periph == nullptr || ask(*periph, slot) == 0) continue;
    // Mostly no special code; a data-2 block of a snapshot chunk's 128 bytes or
    // of any length up to 255, whatever the bytes that follow.
    periph->response.fill(0);
    periph->response[2] = provider.ConsumeBool() ? 0 : provider.ConsumeIntegral<uint8_t>();
    periph->response[22] = provider.ConsumeBool() ? 128 : provider.ConsumeIntegral<uint8_t>();
    periph->response[23] = provider.ConsumeIntegral<uint8_t>();
    const std::vector<uint8_t> bytes =
        provider.ConsumeBytes<uint8_t>(periph->response.size() - Comm::kRs485ResponseHeaderSize);
    std::copy(bytes.begin(), bytes.end(), periph->response.begin() + Comm::kRs485ResponseHeaderSize);
    periph->hooks->on_response(*periph);
  }
  fuzz::drain_debug_log();
  return 0;
}
