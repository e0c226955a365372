// The value texts the diagnostic screens share: GPS and radar speed, the
// cab controller, the gyro, forward acceleration and the active down-force
// cells, each with the diagnostic state it reports. They read the GUI data
// and configuration they are given; the level-two screens and the gyro
// zeroing screen use them. GTK thread only.
#pragma once

#include <string>

#include "gui/shared/diagnostic_state/diag_state.h"

struct gps_status;
struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

class ConfigDiagnosticInfo;
struct GuiDisplayData;

// What the texts read; any may be null (no data yet).
struct DiagnosticTextSources {
  const GuiDisplayData* live = nullptr;
  const veltrin::config::PlanterConfig* config = nullptr;
  const ConfigDiagnosticInfo* diag = nullptr;
};

// A gyro is reported by the drive state.
bool gyro_fitted(const DiagnosticTextSources& in);
// Appends the GPS speed by the GPS state; speed gets the speed for states
// 3 and 4, else 0.
void format_gps_speed(const gps_status& gps, int units, std::string* text, float* speed, bool two_line);
// False and nothing written while the cab controller is ready.
bool format_controller_state(const system_info_data& info, std::string& text, DiagState* state);
DiagState active_cells_state(const DiagnosticTextSources& in);
void format_forward_acceleration(const gps_status& gps, int units, std::string& text);
// Replaces text with the gyro's turn rate or what keeps it from one.
void format_gyro(const DiagnosticTextSources& in, std::string& text, DiagState* state, bool with_turn, bool with_turn_label,
                 bool with_heading);
// Replaces text with the radar's state; has_speed and stable tell whether
// a speed can be shown and whether it is steady.
void radar_state(const DiagnosticTextSources& in, std::string& text, DiagState* state, bool* has_speed, bool* stable,
                 bool drive_system);
// Appends the radar speed (with its heading when asked) or its state.
void format_radar_speed(const DiagnosticTextSources& in, int units, std::string& text, DiagState* state, bool with_heading,
                        bool two_line, float* speed, bool drive_system);

}  // namespace Gui
