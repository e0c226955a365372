#include "gui/diagnostics/level_two_alert_targets.h"

#include "SystemLog.pb.h"
#include "config/config_ref.h"
#include "gui/diagnostics/diag_state.h"
#include "gui/gui_data/gui_display_data.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

constexpr int kAlertTargetLastModule = 54;

}  // namespace

bool cab_not_ready_target(const GuiDisplayData& live, LevelTwoTarget& target) {
  if (live.system_info.incab.entry.periph_state != kPeriphStateLost) return false;
  target = {veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT,
            opt::omap != 0 ? kLevelTwoInternalErrorEvent : kLevelTwoCabMissingEvent, 0};
  return true;
}

bool event_alert_target(const GuiDisplayData& live, const veltrin::config::ConfigRef& config, int32_t code,
                        int module, LevelTwoTarget& target) {
  if (module < 0 || module > kAlertTargetLastModule) return false;
  if (!row_event_active(live.srm_events, code, module, -1)) return false;
  target = {veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT, code,
            syslog_event_code_flags(config, static_cast<uint8_t>(module), -1, -1)};
  return true;
}

bool srm_alert_target(const GuiDisplayData& live, const veltrin::config::ConfigRef& config, int module,
                      LevelTwoTarget& target) {
  return cab_not_ready_target(live, target) ||
         event_alert_target(live, config, kLevelTwoModuleLostEvent, module, target);
}

}  // namespace Gui
