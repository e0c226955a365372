// The simulated SRMs of one daisy chain, in chain order. Every packet the
// display sends on the SRM bus goes to each module with the addressed flag
// of the module before it; reads take the modules' packets in chain order.
// While the display overrides a module's pump duty, the modules with liquid
// sections share the pump's flow evenly.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/firmware/firmware.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {

class SimSrmChain {
 public:
  // Adds a module at the end of the chain; its identify reports version.
  SrmSimPeriph& add(uint64_t serial, const FirmwareVersion& version);
  // Whether other holds modules of the same setups in the same order.
  bool same_modules(const SimSrmChain& other) const;

  // A packet the display sent.
  void receive(std::span<const uint8_t> packet);
  // The first module's next packet due at now_us, in chain order; false when none.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out);

  std::size_t size() const { return modules_.size(); }
  SrmSimPeriph& module(std::size_t index) { return *modules_.at(index); }

 private:
  void share_pump_flow();

  std::vector<std::unique_ptr<SrmSimPeriph>> modules_;
};

}  // namespace Comm
