// The notes of the diagnostic screens from the diagnostic model and the
// system information: the update or detection notice for a width, and the
// Diagnose tab's notes (the notice, else the legend hint). GTK thread.
#pragma once

#include <string>

struct system_info_data;

namespace Gui {

class ConfigDiagnosticInfo;

// Empty when nothing updates and the modules are detected; a null status
// record gives the detection notice.
std::string diagnostic_update_notice(const system_info_data* status, const ConfigDiagnosticInfo& info, int width,
                                     bool blink_on);

std::string diagnostic_notes_text(const system_info_data* status, const ConfigDiagnosticInfo& info, int width,
                                  bool legend_shown, bool blink_on);

}  // namespace Gui
