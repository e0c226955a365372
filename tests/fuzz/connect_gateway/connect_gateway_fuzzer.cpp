// The Connect gateway driver and the simulated gateway link, on any packets:
// the input is a list of steps (hand the driver a packet, let it write,
// move the clock, write to or read from the simulated link). Whatever the
// packets, the driver writes at most one whole InCab packet on group 15 bus
// 0, and the link reads at most one whole packet whose length it reports.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/gateways/connect_driver.h"
#include "comm/link/dc_post.h"
#include "comm/sim/sim_gateway_source.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/planter_control_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

void* connect_fuzz_no_record(std::size_t) { return nullptr; }
void connect_fuzz_no_post(void*) {}

// A packet a little longer than the longest InCab packet, often from the Connect.
std::vector<uint8_t> connect_fuzz_packet(FuzzedDataProvider& provider) {
  std::vector<uint8_t> packet = provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 80));
  if (packet.size() >= Comm::kIncabHeaderLength && provider.ConsumeBool()) {
    Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0x0F00FFFFu) | 0xF00D0000u);
  }
  return packet;
}

void connect_fuzz_check_written(std::span<const uint8_t> buffer, int length) {
  if (length <= 0) return;
  if (static_cast<std::size_t>(length) > Comm::kIncabMaxPacketLength) std::abort();
  if (static_cast<std::size_t>(length) != Comm::packet_length(buffer)) std::abort();
  const uint32_t id = Comm::incab_id(buffer);
  if (Comm::incab_group(id) != Comm::kIdGroupCan || Comm::can_bus(id) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  opt::d_connect = 1;
  ManualClock clock;
  Comm::DcPoster poster({connect_fuzz_no_record, connect_fuzz_no_post});
  Comm::Connect connect(clock, poster);
  Comm::SimGatewaySource link(clock);
  connect.enable(1);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  while (provider.remaining_bytes() > 0) {
    switch (provider.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
        connect.process_read_data(connect_fuzz_packet(provider));
        break;
      case 1:
        connect_fuzz_check_written(buffer, connect.get_write_data(buffer));
        break;
      case 2:
        clock.advance_us(provider.ConsumeIntegralInRange<int64_t>(0, 6'000'000));
        break;
      case 3:
        link.write(connect_fuzz_packet(provider));
        break;
      default: {
        const int length = link.read(buffer);
        if (length < 0 || (length > 0 && static_cast<std::size_t>(length) != Comm::packet_length(buffer))) std::abort();
        break;
      }
    }
  }
  while (void* record = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(record);
  opt::d_connect = 0;
  fuzz::drain_debug_log();
  return 0;
}
