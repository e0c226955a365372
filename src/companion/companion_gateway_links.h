// What the companion application gateway asks of the program's higher
// areas and of its clock service, behind one interface so that tests can
// record it. The program installs its links at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/change_set/config_data_snapshot.h"
#include "planter_model/planter_model_config.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace veltrin::companion {

using PlanterControlConfigRecord = std::array<uint8_t, veltrin::planting::planter_model::kPlanterModelConfigSize>;

class CompanionGatewayLinks {
 public:
  virtual ~CompanionGatewayLinks() = default;

  // The configuration manager's current snapshot.
  virtual ThreadComm::ConfigData current_config() = 0;
  // Replaces the whole planter configuration; not waited for.
  virtual void replace_config(std::shared_ptr<const veltrin::config::PlanterConfig> config) = 0;
  // Keeps the companion user name in the display settings and saves them.
  virtual void set_companion_username(const std::string& name) = 0;
  // The planter-control configuration record of the configuration, as the
  // companion receives it.
  virtual PlanterControlConfigRecord planter_control_config_record(const veltrin::config::PlanterConfig& config) = 0;
  // Whether another source has set the clock already, so that a time from
  // the companion is not to be taken.
  virtual bool clock_already_set() = 0;
  // The clock service takes the time (seconds since 1970) from the companion.
  virtual void set_clock_from_companion(int64_t seconds) = 0;
  // The screenshot tour's files, offered in the support and system packages.
  virtual std::vector<std::string> screenshot_tour_paths() { return {}; }
};

// The links in use: those installed, or links that do nothing (an empty
// configuration, a record of zeros, a clock counted as set) while none are.
CompanionGatewayLinks& companion_gateway_links();
// Installs links; null removes them.
void set_companion_gateway_links(CompanionGatewayLinks* links);

}  // namespace veltrin::companion
