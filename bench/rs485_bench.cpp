// One full 25-slot cycle of the RS-485 row bus with a periph in every slot
// of both channels, each sending the largest request (20 + 256 bytes) and
// answered by the largest response (252 bytes with both data blocks): the
// bus's whole work for one second of row-bus traffic at 40 ms frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "comm/buses/bus_rs485.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sources/data_source.h"
#include "util/crc16.h"

namespace {

// Every module of the bench answers from this address.
constexpr uint8_t kAddress = 0x21;

std::vector<uint8_t> largest_response(uint8_t address) {
  std::vector<uint8_t> frame(Comm::kRs485ResponseHeaderSize, 0);
  frame[0] = Comm::kRs485ResponseStart;
  frame[1] = address;
  frame[22] = 144;
  frame[23] = 78;
  const uint16_t header_crc = crc16_ccitt(std::span(frame).subspan(1, 23));
  frame[24] = static_cast<uint8_t>(header_crc);
  frame[25] = static_cast<uint8_t>(header_crc >> 8);
  for (const std::size_t length : {std::size_t{144}, std::size_t{78}}) {
    std::vector<uint8_t> block(length);
    for (std::size_t i = 0; i < length; ++i) block[i] = static_cast<uint8_t>(i * 13);
    const uint16_t crc = crc16_ccitt(block);
    frame.insert(frame.end(), block.begin(), block.end());
    frame.push_back(static_cast<uint8_t>(crc));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
  }
  return frame;
}

// A channel whose module answers every request with the largest response.
class AnsweringChannel : public Comm::DataSource {
 public:
  int read(std::span<uint8_t> buffer) override {
    if (!answer_due_) return 0;
    answer_due_ = false;
    const std::size_t count = std::min(response_.size(), buffer.size());
    std::copy_n(response_.begin(), count, buffer.begin());
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    answer_due_ = true;
    return static_cast<int>(bytes.size());
  }

 private:
  std::vector<uint8_t> response_ = largest_response(kAddress);
  bool answer_due_ = false;
};

class BusyDriver : public Comm::Rs485PeriphHooks {
 public:
  void on_response(Comm::rs485_periph&) override { ++responses; }
  bool get_request(Comm::rs485_periph& periph) override {
    periph.request[Comm::kRs485CommandOffset] = 1;
    periph.request_data_len = Comm::kRs485MaxRequestData;
    periph.timeout_s = 1;
    return true;
  }
  void on_error(Comm::rs485_periph&, int) override {}
  void fill_status(Comm::rs485_periph&, std::span<uint8_t>) override {}

  int64_t responses = 0;
};

void BM_Rs485FullCycle(benchmark::State& state) {
  Comm::CommModes modes;
  BusyDriver driver;
  std::vector<std::unique_ptr<Comm::rs485_periph>> periphs;
  Comm::Rs485Registry* registry_ptr = nullptr;
  auto register_all = [&] {
    for (std::size_t i = 0; i < periphs.size(); ++i) {
      const int slots[] = {static_cast<int>(i / 2)};
      registry_ptr->add_rs485_periph(*periphs[i], static_cast<int>(i % 2), slots);
    }
    return true;
  };
  Comm::Rs485Registry registry(modes, system_clock_source(),
                               {.tessik_conn = register_all, .kv = {}, .ls = {}, .cx = register_all, .fatal = {}});
  registry_ptr = &registry;
  for (int i = 0; i < 2 * Comm::kRs485SlotCount; ++i) {
    periphs.push_back(std::make_unique<Comm::rs485_periph>(driver, "bench", kAddress));
  }
  AnsweringChannel channel_a, channel_b;
  Comm::BusRs485 bus(registry, channel_a, channel_b, modes, system_clock_source());
  // The first cycle only sends; from the second on every slot is answered.
  for (int slot = 0; slot <= Comm::kRs485SlotCount; ++slot) bus.run_slot();
  for (auto _ : state) {
    int responses = 0;
    for (int slot = 0; slot < Comm::kRs485SlotCount; ++slot) responses += bus.run_slot();
    benchmark::DoNotOptimize(responses);
    if (responses != 2 * Comm::kRs485SlotCount) state.SkipWithError("a slot went unanswered");
  }
  state.SetItemsProcessed(state.iterations() * 2 * Comm::kRs485SlotCount);
}
BENCHMARK(BM_Rs485FullCycle);

}  // namespace
