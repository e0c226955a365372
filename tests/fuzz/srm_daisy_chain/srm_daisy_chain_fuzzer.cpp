// The SRM daisy chain, a chain of simulated SRMs and the simulated in-cab
// module fed any packets, cut anywhere, between clock steps and send
// passes: nothing is read out of bounds, every message the daisy chain writes fits its buffer and holds
// its announced data, and it never gives out more than 55 addresses.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/srm_daisy_chain.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_srm_chain.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The keys both ends read, so that most packets reach a handler.
constexpr std::array<uint32_t, 6> kKeys = {0xE8, 0xE9, 0xBE, 0xE5, 0xF2A5, 0xF207};
// The in-cab module's commands.
constexpr std::array<uint32_t, 2> kInCabIds = {0x1000000, 0x2000005};

std::vector<uint8_t> fuzz_packet(FuzzedDataProvider& input) {
  std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_j1939_pgn(packet, kKeys[input.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)]);
  } else if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_incab_id(packet, kInCabIds[input.ConsumeIntegralInRange<std::size_t>(0, kInCabIds.size() - 1)]);
  }
  return packet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Comm::SrmDeviceTable result{};
  Comm::SrmDaisyChain daisy(0, [](int32_t) {});
  daisy.set_result_table(&result);
  daisy.set_periph_config(Comm::SrmDeviceTable{});
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(input.ConsumeIntegralInRange<uint32_t>(0, 60));
  daisy.set_planter_config(planter);
  Comm::SimSrmChain chain;
  const int modules = input.ConsumeIntegralInRange<int>(0, 4);
  for (int i = 0; i < modules; ++i) chain.add(input.ConsumeIntegral<uint64_t>(), Comm::FirmwareVersion{});

  Comm::InCabSimPeriph incab;
  int64_t now = 0;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        const std::vector<uint8_t> packet = fuzz_packet(input);
        daisy.daisy_receive(packet, now);
        chain.receive(packet);
        incab.handle_packet(packet);
        break;
      }
      case 1: {
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const std::size_t length = daisy.daisy_get_request(out, now);
        if (length > out.size()) std::abort();
        if (length > 0) {
          if (!Comm::holds_incab_data(std::span<const uint8_t>(out.data(), length))) std::abort();
          chain.receive(std::span<const uint8_t>(out.data(), length));
        }
        break;
      }
      case 2: {
        Comm::SimPacket in{};
        while (chain.next_packet(static_cast<uint64_t>(now), in)) daisy.daisy_receive(in, now);
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        while (incab.next_packet(static_cast<uint64_t>(now), out)) {
          if (!Comm::holds_incab_data(out)) std::abort();
        }
        break;
      }
      default: now += input.ConsumeIntegralInRange<int64_t>(0, 300'000); break;
    }
    if (daisy.last_address() < Comm::kFirstSrmAddress - 1 ||
        daisy.last_address() > Comm::kFirstSrmAddress + Comm::kSrmTableEntries) {
      std::abort();
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
