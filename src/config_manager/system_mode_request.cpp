// The configuration manager's part in a change of the display's system mode.
#include "config_manager/system_mode_request.h"

#include <cstdint>
#include <memory>

#include "config_manager/config_distribution.h"
#include "config_manager/config_manager.h"
#include "config_manager/display_settings.h"

namespace ThreadComm {

namespace {

constexpr int kHighestSystemMode = 4;

}  // namespace

bool config_manager_set_system_mode(int mode) {
  if (mode < 0 || mode > kHighestSystemMode) return false;
  set_saved_system_mode(static_cast<int8_t>(mode));
  if (const std::shared_ptr<DUConfigManagerImpl> manager = DUConfigManagerImpl::instance()) {
    distribute_config(manager->config_in_force());
  }
  return true;
}

}  // namespace ThreadComm
