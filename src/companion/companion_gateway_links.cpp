// The gateway's links in use.
#include "companion/companion_gateway_links.h"

#include <atomic>

namespace veltrin::companion {
namespace {

// Stands in with links that do nothing until the program installs its own, so that callers of
// companion_gateway_links need no null test.
class UnwiredGatewayLinks : public CompanionGatewayLinks {
 public:
  ThreadComm::ConfigData current_config() override { return {}; }
  void replace_config(std::shared_ptr<const veltrin::config::PlanterConfig>) override {}
  void set_companion_username(const std::string&) override {}
  PlanterControlConfigRecord planter_control_config_record(const veltrin::config::PlanterConfig&) override {
    return {};
  }
  bool clock_already_set() override { return true; }
  void set_clock_from_companion(int64_t) override {}
};

std::atomic<CompanionGatewayLinks*> installed{nullptr};

}  // namespace

// The reference is not redirected by a later installation: a gateway created earlier keeps the
// links it was given.
CompanionGatewayLinks& companion_gateway_links() {
  static UnwiredGatewayLinks unwired;
  CompanionGatewayLinks* links = installed.load(std::memory_order_acquire);
  return links ? *links : unwired;
}

// The pointer is stored, not owned, so the links must outlive their use.
void set_companion_gateway_links(CompanionGatewayLinks* links) { installed.store(links, std::memory_order_release); }

}  // namespace veltrin::companion
