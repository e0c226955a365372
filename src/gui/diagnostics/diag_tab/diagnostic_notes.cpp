/*
 * Gathers update progress from the system status and the diagnostic model into one
 * DiagNoticeInputs, then lets the wording functions choose the text. The configuration is needed
 * only to name a system type, which happens through a callback during that call. The legend hint
 * is used only when the notice comes back empty.
 */
#include "gui/diagnostics/diag_tab/diagnostic_notes.h"

#include <glib.h>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diag_tab/diag_update_notice.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

namespace {

// The detection phase of the system status once every module is found.
constexpr int kModulesDetectedStatus = 2;

DiagNoticeInputs notice_inputs(const system_info_data* status, const ConfigDiagnosticInfo& info) {
  DiagNoticeInputs in;
  // Fills every entry, because the zeros the array starts with would read as updates at 0 percent.
  for (int t = 0; t < kDiagSystemTypes; ++t) in.update_percent[t] = get_system_update_percent(info, t, status);
  if (status == nullptr) return in;
  in.test_stand_updating = status->test_stand.entry.periph_state == kPeriphStateUpdating;
  in.test_stand_percent = status->test_stand.entry.progress;
  in.seed_sensors_updating = status->glimora_updating != 0;
  in.seed_sensors_percent = status->glimora_update_percent;
  in.modules_detected = status->system_status == kModulesDetectedStatus;
  return in;
}

}  // namespace

std::string diagnostic_update_notice(const system_info_data* status, const ConfigDiagnosticInfo& info, int width,
                                     bool blink_on) {
  // Stands in when info has no gui_data; it is declared at function scope because config may refer
  // to it until the notice is built.
  const veltrin::config::ConfigRef defaults;
  const veltrin::config::PlanterConfig& config =
      info.gui_data ? info.gui_data->config().config.config() : defaults.config();
  auto long_name = [&](int type) {
    GString* text = g_string_new(nullptr);
    get_system_type_name(text, type, SystemNameForm{}, SystemNameInputs{config, status});
    // The text is copied out first, since g_string_free with TRUE releases the character buffer
    // too.
    std::string name(text->str, text->len);
    g_string_free(text, TRUE);
    return name;
  };
  return diag_update_notice_text(notice_inputs(status, info), width, blink_on, long_name);
}

std::string diagnostic_notes_text(const system_info_data* status, const ConfigDiagnosticInfo& info, int width,
                                  bool legend_shown, bool blink_on) {
  std::string notice = diagnostic_update_notice(status, info, width, blink_on);
  // The notice stays non-empty through both blink phases, so the hint cannot alternate with it.
  if (!notice.empty()) return notice;
  return diag_legend_hint(width, legend_shown);
}

}  // namespace Gui
