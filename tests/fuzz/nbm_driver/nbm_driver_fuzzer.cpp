// The down-force module driver with any answers, on the row bus or behind
// the gateway (the first byte chooses; the second whether a firmware image
// is there, so updates run too). Row bus: each step picks a slot and a
// channel, lets the driver fill the request as the bus would, then hands it
// any response bytes (any special code and data-2 length), a time-out or a
// status request. Gateway: each step asks for the packet to send or hands
// the driver a packet with any message number and data, well formed or any
// bytes. Any step may instead be a planter control command with any words.
// The clock moves on by any amount between steps. Nothing is read or
// written out of bounds, a packet sent fits its buffer and is addressed to
// the module, and both records stay in their states.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "comm/drivers/nbm.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_packets.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/rs485_registry.h"
#include "comm/periph/tk_messages.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/rs485_turn.h"
#include "fuzz/support/update_image.h"
#include "packets/comm_in_kv_packets.h"
#include "platform/clock_source.h"

namespace {

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

void* keep_nothing_alloc(std::size_t size) { return ::operator new(size); }
void keep_nothing_post(void* record) { ::operator delete(record); }

constexpr uint16_t kNbmFuzzMessages[] = {
    Comm::INCAB_PGN_485_PERIPH_CMD_RESET,      Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE,
    Comm::INCAB_PGN_485_PERIPH_CMD_SEND_STATS, Comm::INCAB_PGN_485_NBM_SEND_CTRL_DATA_1,
    Comm::INCAB_PGN_485_NBM_SEND_CTRL_DATA_2,  Comm::INCAB_PGN_485_NBM_GET_LOG_DATA,
    Comm::INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, Comm::INCAB_PGN_485_NBM_SEND_SPECIAL_RESP,
};

// A firmware image of version 9.9.9, so any module version asks for an update.
const std::string& image_path() {
  static const std::string path = fuzz::write_update_image("kv.hex");
  return path;
}

void check_states(const Comm::Nbm& driver) {
  for (int i = 0; i < Comm::kNbmRecordCount; ++i) {
    const int state = driver.record(i).periph.state;
    if (state < Comm::NBM_STATE_POWERUP || state > Comm::NBM_STATE_RUNNING) std::abort();
    if (driver.record(i).periph.request_data_len > Comm::kRs485MaxRequestData) std::abort();
  }
}

template <int32_t Sub>
void send_words(FuzzedDataProvider& provider, Comm::Nbm& driver) {
  ThreadComm::comm_in_kv_values_cmd<Sub> command;
  for (int32_t& word : command.value) word = provider.ConsumeIntegralInRange<int32_t>(-2, 300);
  driver.handle_command(command);
}

void command(FuzzedDataProvider& provider, Comm::Nbm& driver) {
  switch (provider.ConsumeIntegralInRange<int>(0, 10)) {
    case 0: {
      ThreadComm::comm_in_kv_planter_config_data_cmd config(veltrin::config::ConfigRef::make_default());
      driver.handle_command(config);
      break;
    }
    case 1: send_words<1>(provider, driver); break;
    case 2: send_words<2>(provider, driver); break;
    case 3: send_words<3>(provider, driver); break;
    case 4: send_words<4>(provider, driver); break;
    case 6: send_words<6>(provider, driver); break;
    case 7: send_words<7>(provider, driver); break;
    case 8: send_words<8>(provider, driver); break;
    case 9: send_words<9>(provider, driver); break;
    default: {
      ThreadComm::comm_in_kv_cmd bare(provider.ConsumeIntegral<int32_t>());
      driver.handle_command(bare);
      break;
    }
  }
}

void run_row_bus(FuzzedDataProvider& provider, StepClock& clock, Comm::Nbm& driver, Comm::Rs485Registry& registry) {
  driver.nbm_init(registry);
  driver.enable(1);
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 2'000'000);
    if (provider.ConsumeIntegralInRange<int>(0, 7) == 0) {
      command(provider, driver);
      continue;
    }
    if (!fuzz::rs485_turn(provider, registry)) continue;
    check_states(driver);
  }
}

void gateway_write(Comm::Nbm& driver, std::size_t room) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const int length = driver.get_write_data(std::span<uint8_t>(packet).first(room));
  if (length < 0 || static_cast<std::size_t>(length) > room) std::abort();
  if (length > 0 && Comm::incab_id(packet) >> 24 != Comm::kNbmIdTopBits) std::abort();
}

void gateway_read(FuzzedDataProvider& provider, Comm::Nbm& driver) {
  if (provider.ConsumeBool()) {
    driver.process_read_data(provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 80)));
    return;
  }
  const uint16_t message =
      provider.ConsumeBool() ? provider.PickValueInArray(kNbmFuzzMessages) : provider.ConsumeIntegral<uint16_t>();
  const std::vector<uint8_t> data =
      provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxDataLength));
  std::vector<uint8_t> packet(Comm::kIncabMaxPacketLength);
  packet.resize(static_cast<std::size_t>(Comm::put_incab_message(packet, (Comm::kNbmIdTopBits << 24) | message, data)));
  Comm::complete_incab_packet(packet);
  driver.process_read_data(packet);
}

void run_gateway(FuzzedDataProvider& provider, StepClock& clock, Comm::Nbm& driver) {
  driver.enable(1);
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 2'500'000);
    switch (provider.ConsumeIntegralInRange<int>(0, 7)) {
      case 0: command(provider, driver); break;
      case 1:
      case 2:
      case 3:
        gateway_write(driver, provider.ConsumeBool()
                                  ? Comm::kIncabMaxPacketLength
                                  : provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        break;
      default: gateway_read(provider, driver); break;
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
  const bool image = provider.ConsumeBool();
  Comm::DcPoster poster({keep_nothing_alloc, keep_nothing_post});
  Comm::Rs485Registry registry(modes, clock);
  Comm::Nbm driver(gateway ? Comm::kBusKindGateway : Comm::kBusKindRs485,
                   {.clock = clock,
                    .poster = poster,
                    .modes = modes,
                    .set_powerup = {},
                    .set_tk_sim_mode = {},
                    .sim_base_name = {},
                    .firmware_file = image ? image_path() : std::string("/nonexistent/kv.hex")});
  if (gateway) {
    run_gateway(provider, clock, driver);
  } else {
    run_row_bus(provider, clock, driver, registry);
  }
  fuzz::drain_debug_log();
  return 0;
}
