// The system event log filters a level-two screen offers for a tap: the
// missing cab controller, a module's lost communication (event 901), and
// any event code active for a module and tank.
#include "SystemLog.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

constexpr int kControllerMissingEvent = 801;
constexpr int kInternalControllerMissingEvent = 112;
constexpr int kModuleLostEvent = 901;

}  // namespace

// An index outside the title buttons gives -1, so a caller can pass a tap result without checking
// it first.
int ConfigDiagnosticLevelTwoScreen::title_id(int index) const {
  if (index < 0 || index >= kLevelTwoTitleButtons) return -1;
  return title_ids_[static_cast<std::size_t>(index)];
}

// The three outputs are written only when this returns true; otherwise the caller's values stay as
// they were.
bool ConfigDiagnosticLevelTwoScreen::_event_filter_for_controller(int& system_id, int& code,
                                                                  int& component_index) const {
  if (live_ == nullptr || live_->system_info.incab.entry.periph_state != PERIPH_LOST) return false;
  system_id = veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
  // The same lost controller is looked up under 112 when opt::omap is set and under 801 when it is
  // not.
  code = opt::omap != 0 ? kInternalControllerMissingEvent : kControllerMissingEvent;
  component_index = 0;
  return true;
}

// A lost controller is tested first and hides the module's own event 901. Otherwise the lookup
// goes on with tank -1, as no tank is asked for.
bool ConfigDiagnosticLevelTwoScreen::_event_filter_for_module(int& system_id, int& code, int& component_index,
                                                              int module) const {
  if (_event_filter_for_controller(system_id, code, component_index)) return true;
  return _event_filter_for_code(system_id, code, component_index, kModuleLostEvent, module, -1);
}

bool ConfigDiagnosticLevelTwoScreen::_event_filter_for_code(int& system_id, int& code, int& component_index,
                                                            int event_code, int module, int tank) const {
  // The range test has to come before the lookup and before the cast to uint8_t below, which would
  // wrap a negative module.
  if (live_ == nullptr || !gui_data_ || module < 0 || module >= kRowEventRows) return false;
  if (!row_event_active(live_->srm_events, event_code, module, tank)) return false;
  system_id = veltrin::protobuf::SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
  code = event_code;
  // Module and tank are packed into the component index, so the filter picks out this module's
  // event and not just the code.
  component_index = syslog_event_code_flags(gui_data_->config().config, static_cast<uint8_t>(module), tank, -1);
  return true;
}

}  // namespace Gui
