// The control-module driver with its configuration cache on any input:
// packets of any sender, key and length, the commands of its family with
// any sub-command and values, enable, reset, clock steps and status
// reports, in any order. Nothing is read out of bounds, and every packet it
// sends fits its buffer and holds its announced data.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_cache.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_cpm_packets.h"
#include "packets/comm_in_packets.h"
#include "packets/planter_control_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The keys the driver and its programmer read.
constexpr std::array<uint32_t, 16> kCpmDriverKeys{0xF200, 0xF201, 0xF202, 0xF2A2, 0xF2AF, 0xFF96, 0x85, 0x86,
                                                  0x8E,   0xAE,   0xE0,   0xEA,   0xE4,   0xB5,   0xB7, 0x99};

// Stands in for the thread inbox behind the poster: alloc hands out one shared buffer, zeroed and
// resized each time, and post drops the record. The buffer keeps ownership, so nothing is freed,
// and a pointer from alloc holds only until the next alloc.
struct CpmDriverInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {}
};

// Takes 0 to 80 raw bytes, fewer if the input runs out. Left raw, a packet would rarely carry a
// key the driver reads, so a coin flip gives those long enough for a header a listed key and a
// source in 28 to 140.
std::vector<uint8_t> any_cpm_driver_packet(FuzzedDataProvider& input) {
  std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_j1939_pgn(packet,
                        kCpmDriverKeys[input.ConsumeIntegralInRange<std::size_t>(0, kCpmDriverKeys.size() - 1)]);
    const uint32_t source = input.ConsumeIntegralInRange<uint32_t>(28, 140);
    // Reads the id back after the key is set and replaces only bits 16 to 23: with source 28
    // (0x1C), 0x12345678 becomes 0x121C5678. The highest source, 140, still fits the byte.
    Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0xFF00FFFFu) | source << 16);
  }
  return packet;
}

void send_any_cpm_command(FuzzedDataProvider& input, Comm::Cpm& cpm) {
  switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
      auto config = std::make_shared<veltrin::config::PlanterConfig>();
      // ConsumeFloatingPoint yields finite values over the whole float range, so no NaN or
      // infinity comes from here.
      config->mutable_kalvorn()->set_cylinder_mech_advantage(input.ConsumeFloatingPoint<float>());
      config->mutable_weight_management()->set_max_force_off_planter(input.ConsumeFloatingPoint<float>());
      ThreadComm::comm_in_cpm_planter_config command(veltrin::config::ConfigRef(config, nullptr));
      cpm.handle_command(command);
      break;
    }
    case 1: {
      ThreadComm::CpmAdfSetup setup;
      setup.mode = input.ConsumeIntegral<uint16_t>();
      for (float* value : {&setup.a, &setup.b, &setup.c, &setup.d, &setup.e, &setup.f}) {
        *value = input.ConsumeFloatingPoint<float>();
      }
      ThreadComm::comm_in_cpm_adf_setup command(setup);
      cpm.handle_command(command);
      break;
    }
    case 2: {
      ThreadComm::comm_in_cpm_exec_command command(input.ConsumeIntegral<uint8_t>());
      cpm.handle_command(command);
      break;
    }
    case 3: {
      // A bare number, -1 included, without the configuration or set-up values the cases above
      // carry.
      ThreadComm::comm_in_cpm_cmd command(input.ConsumeIntegralInRange<int32_t>(-1, 6));
      cpm.handle_command(command);
      break;
    }
    default: {
      // Another family: ignored.
      ThreadComm::comm_in_srm_cmd command(input.ConsumeIntegralInRange<int32_t>(-1, 6));
      cpm.handle_command(command);
      break;
    }
  }
}

// Popping passes ownership, so each packet is released here until the inbox gives null.
void drain_cpm_driver_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

}  // namespace

// Plays one input as a run of steps against a fresh driver. The clock, poster, features and cache
// are declared before the driver, so they outlive it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock(input.ConsumeIntegralInRange<int64_t>(0, 100'000'000));
  Comm::DcPoster poster({CpmDriverInbox::alloc, CpmDriverInbox::post});
  ThreadComm::ModuleRowMap row_map{};
  Comm::PlanterFeatureStatus features(row_map, poster);
  Comm::CpmConfigCache config;
  Comm::Cpm cpm({clock, poster, features, config});
  cpm.enable(1);
  // Each pass uses up at least one byte to pick its step, so the loop ends. A step that runs out
  // of input midway goes on with the lowest value of each range.
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        cpm.process_read_data(any_cpm_driver_packet(input));
        break;
      case 1: {
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = cpm.get_write_data(out);
        // Must come before the span is built: a negative length cast to size_t would give a huge
        // span.
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        const std::span<const uint8_t> sent(out.data(), static_cast<std::size_t>(length));
        // Zero means nothing was written, so there is no header to check.
        if (length > 0 && (!Comm::holds_incab_data(sent) || Comm::packet_length(sent) != sent.size())) std::abort();
        break;
      }
      case 2:
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 6'000'000));
        break;
      case 3:
        send_any_cpm_command(input, cpm);
        break;
      case 4: {
        Comm::PeriphStats stats;
        cpm.append_status_entries(stats);
        break;
      }
      default:
        if (input.ConsumeBool()) {
          cpm.enable(input.ConsumeIntegralInRange<int>(0, 1));
        } else {
          cpm.reset();
        }
        break;
    }
    // The inbox outlives this call, so it is emptied after every step, or packets would pile up
    // across steps and inputs.
    drain_cpm_driver_inboxes();
  }
  fuzz::drain_debug_log();
  return 0;
}
