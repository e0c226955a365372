// The Tessik Connector driver with any answers, on the row bus or behind
// the gateway (the first byte chooses). Row bus: each step picks a slot and
// a channel, lets the driver fill the request as the bus would, then hands
// it any response bytes (with any special code and block lengths), a
// time-out, or a status request. Gateway: each step asks for the packet to
// send or hands the driver a packet from any connector bits with any message
// number and data, well formed or any bytes. The clock moves on by any
// amount between steps. Nothing is read or written out of bounds, a packet
// sent fits its buffer and is addressed to the connectors, and the driver
// and its connectors stay in their states.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/drivers/tessik_conn.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_packets.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/rs485_registry.h"
#include "comm/periph/tk_messages.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/rs485_turn.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"

namespace {

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

void* keep_nothing_alloc(std::size_t size) { return ::operator new(size); }
void keep_nothing_post(void* record) { ::operator delete(record); }

void check_states(const Comm::TessikConn& driver) {
  if (driver.driver_state() < 0 || driver.driver_state() >= Comm::TK_DRIVER_STATE_COUNT) std::abort();
  for (int i = 0; i < Comm::kTkConnectors; ++i) {
    const int state = driver.connector(i).state;
    if (state < 0 || state >= Comm::TK_STATE_COUNT) std::abort();
  }
}

// The message numbers the connectors send, most of the time one of these.
constexpr uint16_t kTkFuzzMessages[] = {
    Comm::INCAB_PGN_485_PERIPH_CMD_RESET,
    Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE,
    Comm::INCAB_PGN_485_PERIPH_CMD_SEND_STATS,
    Comm::INCAB_PGN_485_TK_SEND_CALC_DATA_PT1,
    Comm::INCAB_PGN_485_TK_SEND_CALC_DATA_PT2,
    Comm::INCAB_PGN_485_TK_SEND_RUM_DATA,
    Comm::INCAB_PGN_485_TK_SEND_SPECIAL_RSP_CODE,
    Comm::INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA,
    Comm::INCAB_PGN_485_TK_GET_NEW_SEED,
    Comm::INCAB_PGN_485_TK_GET_SYSTEM_CONFIG,
    Comm::INCAB_PGN_485_TK_SEND_RUM_FIRMWARE,
    Comm::INCAB_PGN_485_TK_SET_ACTIVE_ROWS,
    Comm::INCAB_PGN_485_TK_SEND_REPORT_SEED_TRANSITIONS,
    Comm::INCAB_PGN_485_TK_SEND_SNAPSHOT_A,
    Comm::INCAB_PGN_485_TK_SEND_SNAPSHOT_B,
    Comm::INCAB_PGN_485_TK_SEND_GM_FIRMWARE,
    Comm::INCAB_PGN_485_TK_LS_SEND_DATA,
    Comm::INCAB_PGN_485_TK_SEND_GET_CALC_TIME_BEACON,
    Comm::INCAB_PGN_485_TK_SEND_CALC_DATA_2,
    Comm::INCAB_PGN_485_TK_GET_NEW_SEED_2,
    Comm::INCAB_PGN_485_TK_GET_NEW_SEED_3,
    Comm::INCAB_PGN_485_TK_CALC_AND_RUM_DONE,
    Comm::INCAB_PGN_485_TK_SEND_CALC_DATA_2B,
};

void run_row_bus(FuzzedDataProvider& provider, StepClock& clock, Comm::TessikConn& driver,
                 Comm::Rs485Registry& registry) {
  driver.set_bus_kind(Comm::kBusKindRs485);
  driver.tessik_conn_init(registry);
  driver.enable(1);
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 2'000'000);
    if (!fuzz::rs485_turn(provider, registry)) continue;
    check_states(driver);
  }
}

void gateway_write(Comm::TessikConn& driver) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const int length = driver.get_write_data(packet);
  if (length < 0 || static_cast<std::size_t>(length) > packet.size()) std::abort();
  if (length > 0 && Comm::incab_id(packet) >> 24 != Comm::kTkIdTopBits) std::abort();
}

void gateway_read(FuzzedDataProvider& provider, Comm::TessikConn& driver) {
  if (provider.ConsumeBool()) {
    driver.process_read_data(provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 80)));
    return;
  }
  const auto bits = provider.ConsumeIntegralInRange<uint32_t>(0, 15);
  const uint16_t message =
      provider.ConsumeBool() ? provider.PickValueInArray(kTkFuzzMessages) : provider.ConsumeIntegral<uint16_t>();
  const std::vector<uint8_t> data =
      provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxDataLength));
  std::vector<uint8_t> packet(Comm::kIncabMaxPacketLength);
  const uint32_t id = (Comm::kTkIdTopBits << 24) | (bits << 20) | (0xFu << 16) | message;
  packet.resize(static_cast<std::size_t>(Comm::put_incab_message(packet, id, data)));
  Comm::complete_incab_packet(packet);
  driver.process_read_data(packet);
}

void run_gateway(FuzzedDataProvider& provider, StepClock& clock, Comm::TessikConn& driver) {
  driver.set_bus_kind(Comm::kBusKindGateway);
  driver.enable(1);
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 600'000);
    if (provider.ConsumeBool()) {
      gateway_write(driver);
    } else {
      gateway_read(provider, driver);
    }
    check_states(driver);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  StepClock clock;
  Comm::CommModes modes;
  const bool gateway = provider.ConsumeBool();
  modes.omap = !gateway;
  Comm::DcPoster poster({keep_nothing_alloc, keep_nothing_post});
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
  if (gateway) {
    run_gateway(provider, clock, driver);
  } else {
    run_row_bus(provider, clock, driver, registry);
  }
  fuzz::drain_debug_log();
  return 0;
}
