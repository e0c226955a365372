// The System Log targets behind the cells of the level-two pages: each
// fills (system, event or component, component index) for window 157 and
// answers whether it found one. System 9999 asks for a single event.
// GTK thread only.
#pragma once

#include <cstdint>

namespace veltrin::config {
class ConfigRef;
}

namespace Gui {

struct GuiDisplayData;

inline constexpr int32_t kLevelTwoCabMissingEvent = 801;
inline constexpr int32_t kLevelTwoInternalErrorEvent = 112;
inline constexpr int32_t kLevelTwoModuleLostEvent = 901;
inline constexpr int32_t kLevelTwoSeedSensorLostEvent = 1201;

struct LevelTwoTarget {
  int system = -1;
  int event = 0;
  int component = 0;
};

// While the cab controller is missing (state 3): event 801, 112 with omap.
bool cab_not_ready_target(const GuiDisplayData& live, LevelTwoTarget& target);
// While code is active for module (0..54): that event and the module's
// component index.
bool event_alert_target(const GuiDisplayData& live, const veltrin::config::ConfigRef& config, int32_t code,
                        int module, LevelTwoTarget& target);
// The cab controller missing, else the module lost (event 901).
bool srm_alert_target(const GuiDisplayData& live, const veltrin::config::ConfigRef& config, int module,
                      LevelTwoTarget& target);

}  // namespace Gui
