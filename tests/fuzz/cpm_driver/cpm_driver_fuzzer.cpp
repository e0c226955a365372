// The control-module driver on any input: packets of any sender, key and
// length, its commands, enable, reset, clock steps and configuration
// messages of any length, in any order. Nothing is read out of bounds, and
// every packet it sends fits its buffer and holds its announced data.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <vector>

#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_source.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_packets.h"
#include "packets/planter_control_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The keys the driver and its programmer read.
constexpr std::array<uint32_t, 16> kCpmDriverKeys{0xF200, 0xF201, 0xF202, 0xF2A2, 0xF2AF, 0xFF96, 0x85, 0x86,
                                                  0x8E,   0xAE,   0xE0,   0xEA,   0xE4,   0xB5,   0xB7, 0x99};

struct CpmDriverInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {}
};

// Hands out the configuration messages the input queued, of any key and length.
class FuzzedCpmConfigSource final : public Comm::CpmConfigSource {
 public:
  struct Message {
    uint32_t key;
    std::vector<uint8_t> data;
  };

  void handle_command(const ThreadComm::CommInPacket& /*command*/) override {}
  void handle_request(std::span<const uint8_t> request_data) override {
    if (request_data.size() < 3) std::abort();
  }
  int next_message(std::span<uint8_t> packet, bool /*all_messages*/) override {
    if (queued.empty()) return 0;
    const Message message = queued.front();
    queued.pop_front();
    return Comm::write_can_message(packet, message.key, message.data);
  }

  std::deque<Message> queued;
};

std::vector<uint8_t> any_cpm_driver_packet(FuzzedDataProvider& input) {
  std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
    Comm::set_j1939_pgn(packet,
                        kCpmDriverKeys[input.ConsumeIntegralInRange<std::size_t>(0, kCpmDriverKeys.size() - 1)]);
    const uint32_t source = input.ConsumeIntegralInRange<uint32_t>(28, 140);
    Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0xFF00FFFFu) | source << 16);
  }
  return packet;
}

void send_any_cpm_command(FuzzedDataProvider& input, Comm::Cpm& cpm) {
  const int32_t sub = input.ConsumeIntegralInRange<int32_t>(-1, 4);
  if (input.ConsumeBool()) {
    ThreadComm::comm_in_cpm_cmd command(sub);
    cpm.handle_command(command);
  } else {
    ThreadComm::comm_in_srm_cmd command(sub);
    cpm.handle_command(command);
  }
}

void drain_cpm_driver_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_pop()) release_planter_control_packet(packet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock(input.ConsumeIntegralInRange<int64_t>(0, 100'000'000));
  Comm::DcPoster poster({CpmDriverInbox::alloc, CpmDriverInbox::post});
  ThreadComm::ModuleRowMap row_map{};
  Comm::PlanterFeatureStatus features(row_map, poster);
  FuzzedCpmConfigSource config;
  Comm::Cpm cpm({clock, poster, features, config});
  cpm.enable(1);
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
        cpm.process_read_data(any_cpm_driver_packet(input));
        break;
      case 1: {
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = cpm.get_write_data(out);
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        const std::span<const uint8_t> sent(out.data(), static_cast<std::size_t>(length));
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
        const uint32_t key = kCpmDriverKeys[input.ConsumeIntegralInRange<std::size_t>(0, kCpmDriverKeys.size() - 1)];
        config.queued.push_back({key, input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 70))});
        break;
      }
      case 5: {
        Comm::PeriphStats stats;
        cpm.report_status(stats);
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
    drain_cpm_driver_inboxes();
  }
  fuzz::drain_debug_log();
  return 0;
}
