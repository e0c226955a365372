// The simulated Nimbrel module with any packets from the display and any
// recorded Nimbrel records. Each step either hands it a packet (group 1,
// sub 1 most of the time, one of its message numbers most of the time, any
// data length byte and data, cut anywhere) or a recorded record parsed from
// any bytes, due at any time; the clock moves on by any amount and every
// packet it sends is taken. Nothing is read or written out of bounds, every
// packet it sends is whole, of group 1, sub 1, and its hour counters never
// exceed the recorded planting hours.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/tk_messages.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kNbmSimFuzzMaxSteps = 200;

constexpr uint16_t kNbmSimFuzzMessages[] = {
    Comm::INCAB_PGN_485_PERIPH_CMD_RESET,         Comm::INCAB_PGN_485_NBM_GET_SERIAL_NUMBER,
    Comm::INCAB_PGN_485_NBM_SET_SERIAL_NUMBER,    Comm::INCAB_PGN_485_NBM_GET_LOG_DATA,
    Comm::INCAB_PGN_485_NBM_SEND_CLEAR_TIMER,     Comm::INCAB_PGN_485_NBM_SET_PLANTER_SETUP,
    Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE,
};

std::vector<uint8_t> nbm_sim_fuzz_packet(FuzzedDataProvider& input) {
  const uint32_t group_sub = input.ConsumeBool() ? Comm::kNbmIdTopBits : input.ConsumeIntegral<uint8_t>();
  const uint16_t message =
      input.ConsumeBool() ? input.PickValueInArray(kNbmSimFuzzMessages) : input.ConsumeIntegral<uint16_t>();
  const auto length = input.ConsumeIntegral<uint8_t>();
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength);
  packet[0] = 0xD4;
  packet[1] = length;
  Comm::set_incab_id(packet, group_sub << 24 | message);
  const std::vector<uint8_t> data = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  packet.insert(packet.end(), data.begin(), data.end());
  packet.resize(input.ConsumeIntegralInRange<std::size_t>(0, packet.size() + 2));
  return packet;
}

void nbm_sim_fuzz_drain(Comm::NbmSimPeriph& module, uint64_t now_us, uint32_t most_hours_x10) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  while (module.next_packet(now_us, packet)) {
    const uint32_t id = Comm::incab_id(packet);
    if (!Comm::holds_incab_data(packet) || Comm::incab_group(id) != Comm::kIdGroupRs485 || Comm::incab_sub(id) != 1) {
      std::abort();
    }
  }
  for (const uint16_t word : {module.hour_words()[Comm::kNbmSimWaterSeparatorWord],
                              module.hour_words()[Comm::kNbmSimCompressorServiceWord]}) {
    if (word > most_hours_x10) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder firmware;
  static Comm::SimImageVersion version = Comm::nbm_sim_image_version(firmware.path());
  FuzzedDataProvider input(data, size);
  Comm::NbmSimPeriph module(version);
  uint64_t now_us = input.ConsumeIntegral<uint32_t>();
  uint32_t most_hours_x10 = 0;
  for (int step = 0; step < kNbmSimFuzzMaxSteps && input.remaining_bytes() > 0; ++step) {
    if (input.ConsumeBool()) {
      module.handle_packet(nbm_sim_fuzz_packet(input));
    } else {
      veltrin::protobuf::NimbrelData record;
      const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 64));
      if (record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        most_hours_x10 = std::max(most_hours_x10, std::min<uint32_t>(record.planting_hours_x10(), 0xFFFF));
        module.queue_record(now_us + input.ConsumeIntegral<uint16_t>(), record);
      }
    }
    now_us += input.ConsumeIntegral<uint32_t>();
    nbm_sim_fuzz_drain(module, now_us, most_hours_x10);
  }
  fuzz::drain_debug_log();
  return 0;
}
