// The in-cab module driver and its firmware update on any module traffic:
// packets of any id and length (cut ones too), answers to update blocks,
// commands, resets, enables, clock moves and write buffers of any size
// between them. Every packet posted has its type's size, every planter
// control packet is one of the two types, and every packet written fits
// the buffer and announces its own length.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_driver.h"
#include "comm/gateways/incab_firmware_update.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// In microseconds, so one step can jump by up to 130 seconds or not move at all.
constexpr int64_t kMaxStep = 130'000'000;

// Both times come from one member that moves only when the harness adds to it. Steps are never
// negative, so time never runs backwards.
class FuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return now; }
  int64_t now = 1;
};

// Holds the one record being built. The post callback gets only a pointer, so this vector's size
// is what tells it how long the record is.
std::vector<uint8_t> record;

// The vector keeps ownership, so nobody frees the pointer. The next call may move the storage,
// which ends the life of the earlier pointer, and old bytes are not cleared.
void* checked_alloc(std::size_t size) {
  record.resize(size);
  return record.data();
}

// A type outside this list aborts just as a wrong size does. For example, a CAN stats record of 36
// bytes fails, since 36 belongs to the in-cab data type.
void checked_post(void* body) {
  const int32_t type = ThreadComm::dc_body_type(std::span<const uint8_t>(static_cast<uint8_t*>(body), record.size()));
  const bool sized = (type == ThreadComm::DC_PACKET_TYPE_INCAB_DATA && record.size() == 36) ||
                     (type == ThreadComm::DC_PACKET_TYPE_CAN_STATS && record.size() == 37) ||
                     (type == ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA && record.size() == 21) ||
                     (type == ThreadComm::DC_PACKET_TYPE_NOMINAL_SPACING_DATA && record.size() == 48) ||
                     (type == ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE && record.size() == 24);
  if (!sized) std::abort();
}

// Popping hands the packet to the caller, so each is freed here: planter control packets by their
// release function, commands by delete.
void drain_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type != PLANTER_CONTROL_IN_INCAB_STATUS && type != PLANTER_CONTROL_IN_SPACING) std::abort();
    release_planter_control_packet(packet);
  }
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

// A random 32-bit id would hardly ever match one of the ten listed, so about half the draws pick
// from the list.
uint32_t module_id(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return in.ConsumeIntegral<uint32_t>();
  return in.PickValueInArray<uint32_t>({0x1000000, 0x1000001, 0x2000003, 0x2000004, 0x2000006, 0x2000007, 0x200000A,
                                        0x20000FE, 0x20000FF, 0x2000100});
}

void write_packet(Comm::InCab& incab, FuzzedDataProvider& in) {
  std::vector<uint8_t> buffer(in.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength), 0);
  const int length = incab.get_write_data(buffer);
  // The range check must come first, as the next line reads the length back out of the buffer.
  // With an empty buffer only 0 passes.
  if (length < 0 || static_cast<std::size_t>(length) > buffer.size()) std::abort();
  if (length > 0 && static_cast<std::size_t>(length) != Comm::packet_length(buffer)) std::abort();
}

// Each command is a local that ends with its case, so the driver may not hold on to it after the
// call.
void command(Comm::InCab& incab, FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
      ThreadComm::comm_in_incab_radar_cal radar(in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>());
      incab.handle_command(radar);
      break;
    }
    case 1: {
      ThreadComm::comm_in_incab_gps gps(in.ConsumeFloatingPoint<float>(), in.ConsumeIntegral<uint8_t>(),
                                        in.ConsumeIntegral<uint8_t>());
      incab.handle_command(gps);
      break;
    }
    case 2: {
      std::array<uint8_t, 6> nibbles{};
      // Whole bytes are drawn, so values above 15 reach the mapping too.
      for (uint8_t& nibble : nibbles) nibble = in.ConsumeIntegral<uint8_t>();
      ThreadComm::comm_in_incab_hex_shaft_mapping mapping(nibbles);
      incab.handle_command(mapping);
      break;
    }
    default: {
      ThreadComm::comm_in_incab_cmd other(in.ConsumeIntegral<int32_t>());
      incab.handle_command(other);
      break;
    }
  }
}

// The update alone, over a whole image buffer, with answers of any kind.
void update_steps(FuzzClock& clock, FuzzedDataProvider& in) {
  // 256 KiB of one repeated byte, built once and shared by all runs because it is never changed.
  static const std::vector<uint8_t> image(0x40000, 0x3C);
  Comm::InCabFirmwareUpdate update;
  update.start();
  for (int step = in.ConsumeIntegralInRange(0, 64); step > 0 && in.remaining_bytes() > 0; --step) {
    clock.now += in.ConsumeIntegralInRange<int64_t>(0, 3'000'000);
    // The size is drawn before the choice below, so it uses up input even when the step turns out
    // to be an answer.
    std::vector<uint8_t> data(in.ConsumeIntegralInRange<std::size_t>(0, 60), 0);
    if (in.ConsumeBool()) {
      update.next_packet(clock.now, image, data);
    } else {
      // Between 0 and 8 bytes, so empty answers occur, and answers may arrive before any packet
      // was asked for.
      update.answer(in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 8)));
    }
    if (update.progress() < 0 || update.progress() > 100) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The options are process-wide, so they are set once, before the first driver is built.
  static const bool set_up = [] {
    ThreadComm::set_companion_comm_active(false);
    opt::d_detailed_log = 1;
    opt::d_can_stats = 1;
    opt::d_incab_debug = 1;
    return true;
  }();
  (void)set_up;
  FuzzedDataProvider in(data, size);
  FuzzClock clock;
  Comm::DcPoster poster({checked_alloc, checked_post});
  bool link_ready = false;
  // The callback captures the flag by reference, so a change made in the loop is seen at the next
  // call. The flag is declared first and so outlives the driver.
  Comm::InCab incab(clock, poster, [&link_ready] { return link_ready; });
  incab.enable(1);
  while (in.remaining_bytes() > 0) {
    clock.now += in.ConsumeIntegralInRange<int64_t>(0, kMaxStep);
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1: {
        std::vector<uint8_t> packet(Comm::kIncabHeaderLength, 0);
        Comm::set_incab_id(packet, module_id(in));
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 64));
        // The length byte is either true or any value, so it can claim more or less data than
        // follows.
        packet[1] = static_cast<uint8_t>(in.ConsumeBool() ? bytes.size() : in.ConsumeIntegral<uint8_t>());
        packet.insert(packet.end(), bytes.begin(), bytes.end());
        // The upper bound is the present size, so this only cuts, possibly into the header or down
        // to nothing. A packet with 10 data bytes cut to its header can still claim 10.
        packet.resize(in.ConsumeIntegralInRange<std::size_t>(0, packet.size()));
        incab.process_read_data(packet);
        break;
      }
      case 2:
      case 3:
        write_packet(incab, in);
        break;
      case 4:
        command(incab, in);
        break;
      case 5:
        incab.set_powerup_state(in.ConsumeIntegralInRange(-1, 7), in.ConsumeIntegral<uint8_t>(),
                                in.ConsumeIntegral<uint8_t>());
        link_ready = in.ConsumeBool();
        break;
      case 6:
        if (in.ConsumeBool()) {
          incab.reset();
        } else {
          incab.enable(in.ConsumeIntegralInRange(0, 1));
        }
        break;
      default:
        // This uses a separate update object but the same clock, so time spent here has also
        // passed for the driver.
        update_steps(clock, in);
        break;
    }
  }
  // Runs once per input, so the planter control types are checked here for the whole run, and no
  // packet is left queued for the next input.
  drain_inboxes();
  fuzz::drain_debug_log();
  return 0;
}
