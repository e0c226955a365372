// The simulated gateway link: a data source that stands for the whole link
// below the gateway bus and answers it with one simulated display-unit
// gateway and a chain of simulated row modules. Packets the bus writes go
// to the simulated gateway, those of the row-module bus to the chain too
// (none reach a wire); reads deliver the gateway's packets, then the
// chain's, one per read. With no recorded drive
// to replay, it feeds the gateway a standing location (speed 0, the
// override or no switch status) once a second while the gateway's
// application runs, so that the gateway driver sees a live link.
#pragma once

#include <cstdint>
#include <span>

#include "comm/programmer/one_second_timer.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/sim_srm_chain.h"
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
  // The simulated row modules, none until the set-up adds them.
  SimSrmChain& row_modules() { return row_modules_; }

 private:
  ClockSource& clock_;
  DugSimPeriph gateway_;
  SimSrmChain row_modules_;
  OneSecondTimer standing_timer_;
};

}  // namespace Comm
