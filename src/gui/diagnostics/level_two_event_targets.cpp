#include "gui/diagnostics/level_two_event_targets.h"

#include "SystemLog.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

constexpr int kTargetLastModule = 54;
constexpr int kTargetControllerLost = 3;
constexpr int32_t kTargetControllerMissingEvent = 801;
constexpr int32_t kTargetInternalErrorEvent = 112;
constexpr int32_t kTargetModuleLostEvent = 901;

}  // namespace

int32_t level_two_module_component(GuiData data, int module) {
  if (!data || module < 0 || module > kTargetLastModule) return -1;
  return syslog_event_code_flags(data->config().config, static_cast<uint8_t>(module), -1, -1);
}

bool level_two_event_target(GuiData data, int32_t code, int module, int instance, LevelTwoEventTarget& target) {
  if (!data || module < 0 || module > kTargetLastModule) return false;
  if (!row_event_active(data->live().srm_events, code, module, instance)) return false;
  target.system_id = veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
  target.event = code;
  target.component_index = level_two_module_component(data, module);
  return true;
}

bool level_two_module_target(GuiData data, int module, LevelTwoEventTarget& target) {
  if (!data) return false;
  if (data->live().system_info.incab.entry.periph_state == kTargetControllerLost) {
    target.system_id = veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
    target.event = opt::omap != 0 ? kTargetInternalErrorEvent : kTargetControllerMissingEvent;
    target.component_index = 0;
    return true;
  }
  return level_two_event_target(data, kTargetModuleLostEvent, module, -1, target);
}

bool level_two_first_event_target(GuiData data, const int32_t* codes, int count, int module, int instance,
                                  LevelTwoEventTarget& target) {
  for (int k = 0; k < count && codes[k] != 0; ++k) {
    if (level_two_event_target(data, codes[k], module, instance, target)) return true;
  }
  return false;
}

}  // namespace Gui
