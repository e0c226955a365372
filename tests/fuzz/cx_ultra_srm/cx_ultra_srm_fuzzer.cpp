// The test stand's row-module driver on any input: packets of any sender,
// key and length in every state (a simulated module can answer, so the
// driver reaches RUNNING), motor commands with any numbers, motor-on
// values, system modes, enable, reset, clock steps and the limit and
// cycle-test options. Nothing is read out of bounds, no arithmetic is
// undefined, and every packet sent fits its buffer and holds its data.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/sim/sim_srm_chain.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

// The keys the driver, its daisy chain and its programmers read.
constexpr std::array<uint32_t, 14> kCxStandKeys{0xE8, 0xE0, 0xE4, 0xF2A4, 0xA7, 0xAC, 0x92,
                                                0xB0, 0xEA, 0xB5, 0xB7,   0xE1, 0xE2, 0xF2B1};
// Case 7 of the main loop draws from these for opt::cxultra_vdm_limit about half the time, so
// negative, zero and large limits turn up often instead of being rare picks among all ints.
constexpr std::array<int, 5> kCxStandLimits{-100, 0, 5, 100, 2550};

// The poster's allocator and post hook share this one static record. Each alloc resizes and zeroes
// it, so a pointer handed out earlier must not be used after the next alloc. The vector owns the
// memory, which is why post has nothing to free.
struct CxStandInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {}
};

// Starts from up to 80 raw bytes, fewer if the input runs out. When the header fits, a coin toss
// may overwrite the key and the source, since random bytes would seldom hit a key the driver
// reads. Packets shorter than a header go out unchanged.
std::vector<uint8_t> any_cx_stand_packet(FuzzedDataProvider& input) {
  std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  // The length test comes first because the calls below rewrite header fields.
  if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_j1939_pgn(packet, kCxStandKeys[input.ConsumeIntegralInRange<std::size_t>(0, kCxStandKeys.size() - 1)]);
    // Source 32 is used half the time; the other half ranges over 28 to 40, so its neighbours are
    // tried too.
    const uint32_t source = input.ConsumeBool() ? 32u : input.ConsumeIntegralInRange<uint32_t>(28, 40);
    // The mask clears bits 16 to 23 and the source takes their place: id 0x12345678 with source 32
    // becomes 0x12205678.
    Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0xFF00FFFFu) | source << 16);
  }
  return packet;
}

void send_any_cx_command(FuzzedDataProvider& input, Comm::CXUltraSrm& stand) {
  if (input.ConsumeBool()) {
    // ConsumeFloatingPoint gives finite values from the lowest to the highest float, so NaN and
    // infinity do not occur here.
    ThreadComm::comm_in_cx_srm_motor_cmd motor(input.ConsumeFloatingPoint<float>(), input.ConsumeIntegral<uint8_t>(),
                                               input.ConsumeIntegral<uint16_t>(), input.ConsumeIntegral<int32_t>(),
                                               input.ConsumeIntegralInRange<int32_t>(-2, 3));
    stand.handle_command(motor);
    return;
  }
  ThreadComm::comm_in_cx_cmd other(input.ConsumeIntegralInRange<int32_t>(-1, 9));
  stand.handle_command(other);
}

void check_sent(std::span<const uint8_t> out, int length) {
  // The bounds are checked before out.first below, which is undefined for a count beyond the span.
  // A length of 0 means nothing was sent and skips the data check.
  if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
  if (length > 0 && !Comm::holds_incab_data(out.first(static_cast<std::size_t>(length)))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ScopedOption limit(opt::cxultra_vdm_limit, 100);
  ScopedOption cycle(opt::cxultra_cycle_test, 0);
  ManualClock clock;
  Comm::DcPoster poster({CxStandInbox::alloc, CxStandInbox::post});
  Comm::CXUltraSrm stand({clock, poster, [] {}});
  Comm::SimSrmChain chain;
  // The mask keeps the low 48 bits of the module's number.
  chain.add(input.ConsumeIntegral<uint64_t>() & 0xFFFFFFFFFFFFull, Comm::FirmwareVersion{});
  // Mode and enable are set before the loop, so steps meet an enabled driver in test-stand mode
  // until case 6 or the default case changes that.
  stand.set_system_mode(Comm::kTestStandSystemMode);
  stand.enable(1);
  // Choosing a step uses up at least one input byte, so the loop ends.
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 8)) {
      case 0:
        stand.process_read_data(any_cx_stand_packet(input));
        break;
      case 1: {
        // The size may be anything from 0 up to the longest packet, so the driver is also asked to
        // write into buffers too small for its data.
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        check_sent(out, stand.get_write_data(out));
        break;
      }
      case 2: {
        // One frame against the simulated module.
        Comm::SimPacket packet{};
        while (chain.next_packet(static_cast<uint64_t>(clock.monotonic_us()), packet)) stand.process_read_data(packet);
        // A length of 0 ends the loop; a negative one enters it and aborts in check_sent before
        // the cast for the chain could use it.
        while (const int length = stand.get_write_data(packet)) {
          check_sent(packet, length);
          chain.receive(std::span<const uint8_t>(packet).first(static_cast<std::size_t>(length)));
        }
        // Each exchange takes 10 ms of simulated time, so 100 of these steps move the clock on by
        // one second.
        clock.advance_us(10'000);
        break;
      }
      case 3:
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 4'000'000));
        break;
      case 4:
        send_any_cx_command(input, stand);
        break;
      case 5:
        stand.set_motor_on(input.ConsumeIntegral<int>());
        break;
      case 6:
        stand.set_system_mode(input.ConsumeIntegralInRange<int>(0, 5));
        break;
      case 7:
        opt::cxultra_vdm_limit =
            input.ConsumeBool()
                ? kCxStandLimits[input.ConsumeIntegralInRange<std::size_t>(0, kCxStandLimits.size() - 1)]
                : input.ConsumeIntegral<int>();
        opt::cxultra_cycle_test = input.ConsumeIntegralInRange<int>(0, 1);
        break;
      default:
        if (input.ConsumeBool()) {
          stand.enable(input.ConsumeIntegralInRange<int>(0, 1));
        } else {
          stand.reset();
        }
        break;
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
