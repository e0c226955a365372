// The simulated SRM chain's fan-out and polling.
#include "comm/sim/sim_srm_chain.h"

namespace Comm {

SrmSimPeriph& SimSrmChain::add(uint64_t serial, const FirmwareVersion& version) {
  modules_.push_back(std::make_unique<SrmSimPeriph>(static_cast<int>(modules_.size()), serial, version));
  return *modules_.back();
}

bool SimSrmChain::same_modules(const SimSrmChain& other) const {
  if (modules_.size() != other.modules_.size()) return false;
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    if (!modules_[i]->same_setup(*other.modules_[i])) return false;
  }
  return true;
}

void SimSrmChain::receive(std::span<const uint8_t> packet) {
  bool previous_addressed = true;
  for (const auto& module : modules_) {
    module->receive(packet, previous_addressed);
    previous_addressed = module->addressed();
  }
}

bool SimSrmChain::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  for (const auto& module : modules_) {
    if (module->next_packet(now_us, out)) return true;
  }
  return false;
}

}  // namespace Comm
