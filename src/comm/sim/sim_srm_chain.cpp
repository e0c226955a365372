// The simulated SRM chain's fan-out and polling.
#include "comm/sim/sim_srm_chain.h"

#include <optional>

namespace Comm {

SrmSimPeriph& SimSrmChain::add(uint64_t serial, const FirmwareVersion& version) {
  // The size before the insertion is the new module's chain position. Modules are held by pointer,
  // so returned references survive the vector's growth.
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
  // The first module has no predecessor and is told that it was addressed. Each flag is read after
  // receive, so a module addressed by this packet already counts for the next one.
  bool previous_addressed = true;
  for (const auto& module : modules_) {
    module->receive(packet, previous_addressed);
    previous_addressed = module->addressed();
  }
  share_pump_flow();
}

void SimSrmChain::share_pump_flow() {
  std::optional<double> duty;
  int sections = 0;
  for (const auto& module : modules_) {
    if (!duty) duty = module->pump_duty_percent();
    if (module->serves_liquid_section()) ++sections;
  }
  // A flow of 6 over 3 sections gives 2 each. Without a duty or sections the share is empty, which
  // clears the earlier one and avoids dividing by zero.
  const std::optional<double> share =
      duty && sections > 0 ? std::optional<double>(srm_sim_pump_gpm(*duty) / sections) : std::nullopt;
  for (const auto& module : modules_) module->set_pump_share_gpm(share);
}

bool SimSrmChain::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  for (const auto& module : modules_) {
    if (module->next_packet(now_us, out)) return true;
  }
  return false;
}

}  // namespace Comm
