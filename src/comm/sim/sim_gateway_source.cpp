// The simulated gateway link and its standing location.
#include "comm/sim/sim_gateway_source.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"

namespace Comm {

// The timer takes the same monotonic clock that read() polls, so the clock must outlive this
// source.
SimGatewaySource::SimGatewaySource(ClockSource& clock) : clock_(clock), standing_timer_(clock.monotonic_us()) {}

int SimGatewaySource::read(std::span<uint8_t> buffer) {
  const int64_t now = clock_.monotonic_us();
  // While the application is stopped, every read restarts the timer, so the schedule of standing
  // locations hangs on when the application starts running and not on construction.
  if (!gateway_.application_running()) {
    standing_timer_.start(now, true);
  } else if (standing_timer_.due(now)) {
    veltrin::protobuf::SystemLocationData standing;
    standing.set_radar_speed_x1000(0);
    gateway_.add_location(standing);
  }
  const auto now_us = static_cast<uint64_t>(std::max<int64_t>(now, 0));
  // The chain is asked only when the gateway had nothing, which keeps to one packet a read and
  // lets a busy gateway hold the chain back.
  if (!gateway_.next_packet(now_us, buffer) && !row_modules_.next_packet(now_us, buffer)) return 0;
  return static_cast<int>(packet_length(buffer));
}

int SimGatewaySource::write(std::span<const uint8_t> bytes) {
  // The header size is tested first because the packet's length is taken from the header.
  if (bytes.size() < kIncabHeaderLength || packet_length(bytes) > bytes.size()) return 0;
  const int group = incab_group(incab_id(bytes));
  // A CAN packet goes to both the gateway and the chain; a packet of another group is dropped but
  // still counted as taken.
  if (group == kIdGroupGateway || group == kIdGroupCan) gateway_.handle_packet(bytes);
  if (group == kIdGroupCan) row_modules_.receive(bytes);
  return static_cast<int>(bytes.size());
}

}  // namespace Comm
