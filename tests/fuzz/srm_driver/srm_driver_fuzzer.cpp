// The whole row-module driver on any input: packets of any sender, key and
// length, every command family with any fields, enable, reset, system
// modes and clock steps in any order. Nothing is read out of bounds, and
// every packet it sends fits its buffer and holds its announced data.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_base.h"
#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/planter_control_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The keys the driver, its firmware groups, row data and device objects read.
constexpr std::array<uint32_t, 24> kSrmDriverKeys{
    0xE8, 224, 228, 181, 183, 234, 0xF204, 465, 147, 192, 160, 155, 161,
    163,  167, 152, 217, 216, 219, 0xF2A0, 0xF2A1, 0xF2A4, 0xF2A6, 0xF2B9};

// Hands the poster one reused buffer in place of a real inbox. The static vector owns the memory,
// so post has nothing to free and simply drops the packet.
struct SrmDriverInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    // The zero fill wipes what the previous packet left. It may also move the storage, so a
    // pointer from an earlier alloc must not be used after this line.
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {}
};

// Pops until each queue returns null and gives every packet back through the release function of
// its own pool. The two kinds must not be swapped: planter-control packets and logging packets are
// released by different calls.
void drain_srm_driver_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
}

// Builds a packet of 0 to 80 raw bytes, or fewer when the input runs out. About half of those long
// enough for a header then get a listed key and a chosen source, because random bytes alone would
// seldom form a key the driver reads.
std::vector<uint8_t> any_srm_driver_packet(FuzzedDataProvider& input) {
  std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  // The length test comes first, so the header setters run only on a packet that has a whole
  // header.
  if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_j1939_pgn(packet, kSrmDriverKeys[input.ConsumeIntegralInRange<std::size_t>(0, kSrmDriverKeys.size() - 1)]);
    const uint32_t source = input.ConsumeIntegralInRange<uint32_t>(28, 90);
    // The mask clears bits 16 to 23 of the id and the source goes there; source 28 (0x1C) adds
    // 0x001C0000. The id is read back after the key was set, so the other bits keep what
    // set_j1939_pgn wrote.
    Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0xFF00FFFFu) | source << 16);
  }
  return packet;
}

// Picks one command family, fills its fields from the input and passes it to the driver in the
// same step. Once the input is used up the provider returns the lower bound of a range, so a
// cut-off command still gets defined values.
void send_any_srm_command(FuzzedDataProvider& input, Comm::Srm& srm) {
  switch (input.ConsumeIntegralInRange<int>(0, 9)) {
    case 0: {
      auto planter = std::make_shared<veltrin::config::PlanterConfig>();
      planter->mutable_planter()->set_num_rows(input.ConsumeIntegralInRange<uint32_t>(0, 60));
      // The ref carries the planter configuration but a null second pointer, so the handler also
      // has to cope with a configuration that comes without its companion part.
      srm.handle_srm_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
      break;
    }
    case 1: {
      ThreadComm::comm_in_srm_periph_config periph;
      // ConsumeBytes may return fewer bytes than asked for. The copy goes by the length really
      // returned, so the rest of the table keeps its constructed values.
      const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(periph.table.size());
      std::copy(bytes.begin(), bytes.end(), periph.table.begin());
      srm.handle_srm_command(periph);
      break;
    }
    case 2: {
      ThreadComm::comm_in_srm_downforce_control control;
      for (uint8_t& flags : control.port_enables) flags = input.ConsumeIntegral<uint8_t>();
      srm.handle_srm_command(control);
      break;
    }
    case 3: {
      ThreadComm::comm_in_srm_du_gps gps;
      gps.gps.fix_time_us = input.ConsumeIntegral<int64_t>();
      gps.gps.status = input.ConsumeIntegral<uint16_t>();
      srm.handle_srm_command(gps);
      break;
    }
    case 4: {
      ThreadComm::comm_in_srm_motor_control motors;
      motors.header = input.ConsumeIntegral<uint8_t>();
      motors.load_speed = input.ConsumeIntegral<uint8_t>();
      motors.fix_time_us = input.ConsumeIntegral<int64_t>();
      motors.drive_mask = input.ConsumeIntegral<uint64_t>();
      srm.handle_srm_command(motors);
      break;
    }
    case 5: {
      ThreadComm::comm_in_srm_start_live_seed_data_cmd start;
      // The range starts below zero so that negative rows reach the handler; the mode does the
      // same with -1.
      start.row = input.ConsumeIntegralInRange<int32_t>(-2, 60);
      start.mode = input.ConsumeIntegralInRange<int32_t>(-1, 2);
      srm.handle_srm_command(start);
      break;
    }
    case 6: {
      ThreadComm::comm_in_srm_high_speed_data request;
      request.device_mask = input.ConsumeIntegral<uint16_t>();
      request.field_bits = input.ConsumeIntegral<uint16_t>();
      srm.handle_srm_command(request);
      break;
    }
    case 7: {
      ThreadComm::comm_in_can_test test(input.ConsumeIntegral<int32_t>(), input.ConsumeIntegralInRange<int32_t>(0, 100),
                                        input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>());
      // This command goes in through handle_command, the driver's other entry point, and not
      // through handle_srm_command like the rest of the switch.
      srm.handle_command(test);
      break;
    }
    case 8: {
      ThreadComm::comm_in_srm_row_status status;
      status.rows_expected = input.ConsumeIntegral<uint64_t>();
      srm.handle_srm_command(status);
      break;
    }
    default: {
      // Any other sub-command number, with no fields of its own.
      ThreadComm::comm_in_srm_cmd command(input.ConsumeIntegralInRange<int32_t>(-1, 20));
      srm.handle_srm_command(command);
      break;
    }
  }
}

}  // namespace

// Everything is built anew for each input, so a failing input can be replayed alone. The order of
// declarations matters: the driver is given the clock, poster, map, features, ready state,
// registry and modes, so it comes last and is destroyed first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  Comm::DcPoster poster({SrmDriverInbox::alloc, SrmDriverInbox::post});
  Comm::CommModes modes;
  Comm::DataSetRegistry registry;
  ThreadComm::ModuleRowMap row_map{};
  Comm::PlanterFeatureStatus features(row_map, poster);
  Comm::CommReady ready(poster, clock, modes);
  Comm::Srm srm({clock, poster, row_map, features, ready, registry, modes, {}});
  // The driver starts enabled so that the first steps already reach its working paths; a later
  // step may switch it off.
  srm.enable(1);
  // Choosing a step uses up at least one byte, so the loop ends even when the chosen step reads
  // nothing more.
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        srm.process_read_data(any_srm_driver_packet(input));
        break;
      case 1: {
        // The size runs from 0 to the largest packet, so the driver is also asked to write into an
        // empty buffer and into ones too short for what it has to send.
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = srm.get_write_data(out);
        // A length of 0 passes and means nothing was written. With a 10-byte buffer, 10 is
        // accepted while 11 or -1 aborts.
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        // The span covers just the reported length, not the whole buffer, so zeros behind a packet
        // that was cut short cannot make it look complete.
        if (length > 0 && !Comm::holds_incab_data(std::span<const uint8_t>(out.data(), static_cast<std::size_t>(length)))) {
          std::abort();
        }
        break;
      }
      case 2:
        // Time moves forward by at most 3 seconds a step, and stands still between these steps, so
        // timeouts depend on the input alone.
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 3'000'000));
        break;
      case 3:
        send_any_srm_command(input, srm);
        break;
      case 4:
        srm.set_system_mode(input.ConsumeIntegralInRange<int>(0, 5));
        break;
      default:
        if (input.ConsumeBool()) {
          srm.enable(input.ConsumeIntegralInRange<int>(0, 1));
        } else {
          srm.reset();
        }
        break;
    }
    // Emptied after every step, so packets do not pile up over a long input or carry over into the
    // next one.
    drain_srm_driver_inboxes();
  }
  fuzz::drain_debug_log();
  return 0;
}
