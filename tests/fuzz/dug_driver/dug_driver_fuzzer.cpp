// The display-unit gateway driver fed any packets, cut anywhere, between
// send passes, clock steps, commands and status reports: nothing is read
// out of bounds, and every packet it writes fits the buffer, announces a
// data length of at most 64 and goes to the DUG on CAN bus 1.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/gateways/dug_driver.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The DUG's numbers, so that most packets reach a handler.
constexpr std::array<uint32_t, 16> kKeys = {0x93,  0xE0,  0xEA,  0x1C2, 0x1C3, 0x1C4, 0x1C8, 0x1C9,
                                            0x1D0, 0x1D1, 0x1D2, 0x1D4, 0x1D8, 0xB4,  0xE4,  0xFEF1};

// One settable count serves as both clocks, starting at one second. Time stands still until the
// harness adds to it, and since the steps are never negative it cannot run backwards.
class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

// Keeps a reference to the harness's flag, not a copy, so flipping the flag changes the answer of
// both programmers in the middle of a run. The flag must therefore outlive them.
class FuzzProgrammer final : public Comm::GatewayProgrammer {
 public:
  explicit FuzzProgrammer(bool& current) : current_(current) {}
  void reset(int64_t) override {}
  void add_device(int, uint64_t) override {}
  void process_packet(std::span<const uint8_t>, int64_t) override {}
  int run(std::span<uint8_t>, int64_t) override { return 0; }
  bool is_device_current(int) override { return current_; }
  bool is_device_in_programming(int) const override { return false; }
  int get_progress(int) const override { return 0; }
  Comm::FirmwareVersion get_version(int) const override { return {0x1234, 1, 2, 3}; }

 private:
  bool& current_;
};

// Returns null for each size asked, so the poster gets no storage that the harness would have to
// free afterwards.
void* no_record(std::size_t) { return nullptr; }
void no_post(void*) {}

// A length of 0 means nothing was written and passes. The sign and size tests come first, so the
// header is read only once the length is known to lie inside the buffer.
void check_written(std::span<const uint8_t> packet, int length) {
  if (length == 0) return;
  if (length < 0 || static_cast<std::size_t>(length) > packet.size()) std::abort();
  if (static_cast<std::size_t>(length) != Comm::packet_length(packet)) std::abort();
  if (Comm::incab_data_length(packet) > Comm::kIncabMaxDataLength) std::abort();
  const uint32_t id = Comm::incab_id(packet);
  if (Comm::incab_group(id) != Comm::kIdGroupCan || Comm::can_bus(id) != 1) std::abort();
  // In J1939 only a PDU1 identifier carries a destination in this byte. In PDU2 it extends the
  // group number, so the address test is skipped there.
  if (!Comm::is_pdu2(id) && Comm::pdu_specific(id) != Comm::Dug::kAddress) std::abort();
}

// Once the input has run out, the selector yields its minimum, 0, so a command is still built and
// the caller can dereference the pointer without a test.
std::unique_ptr<ThreadComm::CommInPacket> command_of(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return std::make_unique<ThreadComm::comm_in_incab_radar_cal>(input.ConsumeFloatingPoint<float>(),
                                                                   input.ConsumeFloatingPoint<float>());
    case 1:
      return std::make_unique<ThreadComm::comm_in_incab_gps>(input.ConsumeFloatingPoint<float>(),
                                                             input.ConsumeIntegral<uint8_t>(),
                                                             input.ConsumeIntegral<uint8_t>());
    case 2: {
      std::array<uint8_t, 6> nibbles{};
      for (uint8_t& nibble : nibbles) nibble = input.ConsumeIntegral<uint8_t>();
      return std::make_unique<ThreadComm::comm_in_incab_hex_shaft_mapping>(nibbles);
    }
    case 3:
      return std::make_unique<ThreadComm::comm_in_dug_backlight>(
          input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint16_t>(), input.ConsumeIntegral<uint16_t>());
    default: return std::make_unique<ThreadComm::comm_in_incab_cmd>(input.ConsumeIntegral<int32_t>());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  StepClock clock;
  Comm::DcPoster poster({no_record, no_post});
  bool current = false;
  // The driver receives the clock, the poster and, through its programmers, the flag. All three
  // are declared before it and so are destroyed after it.
  Comm::Dug dug(clock, poster,
                {std::make_unique<FuzzProgrammer>(current), std::make_unique<FuzzProgrammer>(current)}, nullptr);
  dug.enable(1);
  // Choosing the action uses up at least one byte while any remain, so the loop ends for every
  // input.
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0: {
        const uint32_t key = input.ConsumeBool() ? input.PickValueInArray(kKeys) : input.ConsumeIntegral<uint16_t>();
        // Up to 70 bytes are asked for, so payloads above the 64-byte data limit occur too. Near
        // the end of the input fewer may come back, which is why the code below goes by
        // payload.size().
        const std::vector<uint8_t> payload = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 70));
        std::vector<uint8_t> packet(Comm::kIncabHeaderLength + payload.size() + 2);
        packet[1] = static_cast<uint8_t>(payload.size());
        Comm::set_incab_id(packet, 0xF00D0000u);
        Comm::set_j1939_pgn(packet, key);
        std::copy(payload.begin(), payload.end(), packet.begin() + Comm::kIncabHeaderLength);
        // The cut leaves the length byte alone: with a 10-byte payload packet[1] still says 10,
        // even if the cut keeps no bytes at all.
        const std::size_t cut = input.ConsumeIntegralInRange<std::size_t>(0, packet.size());
        dug.process_read_data(std::span<const uint8_t>(packet).first(cut));
        break;
      }
      case 1: {
        // Sizes start at 0, so send passes also meet buffers too small for a packet.
        std::vector<uint8_t> buffer(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        check_written(buffer, dug.get_write_data(buffer));
        break;
      }
      case 2: clock.now_us += input.ConsumeIntegralInRange<int64_t>(0, 7'000'000); break;
      case 3: current = input.ConsumeBool(); break;
      // The command is a temporary that lives until the call returns and is then freed.
      case 4: dug.handle_command(*command_of(input)); break;
      default: {
        Comm::PeriphStats stats;
        dug.append_status_entries(stats);
        break;
      }
    }
  }
  while (void* record = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(record);
  // libFuzzer calls this function repeatedly in one process, so queued output is emptied here and
  // does not carry over into the next input.
  fuzz::drain_debug_log();
  return 0;
}
