// The simulated gateway link: a data source that stands for the whole link
// below the gateway bus and answers it with one simulated display-unit
// gateway. Packets the bus writes go to the simulated gateway (none reach
// a wire); reads deliver its packets, one per read. With no recorded drive
// to replay, it feeds the gateway a standing location (speed 0, the
// override or no switch status) once a second while the gateway's
// application runs, so that the gateway driver sees a live link.
#pragma once

#include <cstdint>
#include <span>

#include "comm/programmer/one_second_timer.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace Comm {

class SimGatewaySource final : public DataSource {
 public:
  explicit SimGatewaySource(ClockSource& clock);

  // One simulated packet into buffer (at least 74 bytes); its length, or 0
  // when none is due.
  int read(std::span<uint8_t> buffer) override;
  // Hands one InCab packet of the gateway's groups to the simulated
  // gateway; the count taken, 0 for a packet too short for its length.
  int write(std::span<const uint8_t> bytes) override;

  // For the set-up: version entries, the first identify, the switch override.
  DugSimPeriph& gateway() { return gateway_; }

 private:
  ClockSource& clock_;
  DugSimPeriph gateway_;
  OneSecondTimer standing_timer_;
};

}  // namespace Comm
