// The texts of the level-two diagnostic screens' bottom values, and the
// screens' text helpers over the shared value texts.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_value_texts.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/gps_status_block.h"
#include "packets/gui_incab_status.h"

namespace Gui {

namespace {

constexpr int kTestStandMode = 4;

std::string level_two_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Selects the drive_system argument for the radar text. The numbers are compared with
// get_system_type(), so they have to follow the system type numbering.
bool is_drive_system_type(int type) { return type == 9 || type == 0 || type == 1; }

}  // namespace

// The Gui:: qualifier is needed: inside the class the plain name finds this member, which hides
// the free function of the same name.
bool ConfigDiagnosticLevelTwoScreen::gyro_fitted() const { return Gui::gyro_fitted(text_sources()); }

// Gathers the pointers afresh on each call. They are borrowed, not owned, and each may be null:
// the config is null without gui_data_, and live_ and diag_ are passed on unchecked.
DiagnosticTextSources ConfigDiagnosticLevelTwoScreen::text_sources() const {
  return {live_, gui_data_ ? &gui_data_->config().config.config() : nullptr, diag_};
}

// This and the similar methods below pass their arguments on to the shared text functions, so a
// change to the wording there reaches every screen that uses them.
void ConfigDiagnosticLevelTwoScreen::_format_gps_speed(const gps_status& gps, int units, std::string* text,
                                                       float* speed, bool two_line) const {
  format_gps_speed(gps, units, text, speed, two_line);
}

bool ConfigDiagnosticLevelTwoScreen::_format_controller_state(const system_info_data& info, std::string& text,
                                                              DiagState* state) const {
  return format_controller_state(info, text, state);
}

DiagState ConfigDiagnosticLevelTwoScreen::_active_cells_state() const { return active_cells_state(text_sources()); }

void ConfigDiagnosticLevelTwoScreen::_format_forward_acceleration(const gps_status& gps, int units,
                                                                  std::string& text) const {
  format_forward_acceleration(gps, units, text);
}

void ConfigDiagnosticLevelTwoScreen::_format_gyro(std::string& text, DiagState* state, bool with_turn,
                                                  bool with_turn_label, bool with_heading) const {
  format_gyro(text_sources(), text, state, with_turn, with_turn_label, with_heading);
}

void ConfigDiagnosticLevelTwoScreen::_radar_state(std::string& text, DiagState* state, bool* has_speed, bool* stable,
                                                  bool drive_system) const {
  radar_state(text_sources(), text, state, has_speed, stable, drive_system);
}

void ConfigDiagnosticLevelTwoScreen::_format_radar_speed(int units, std::string& text, DiagState* state,
                                                         bool with_heading, bool two_line, float* speed,
                                                         bool drive_system) const {
  format_radar_speed(text_sources(), units, text, state, with_heading, two_line, speed, drive_system);
}

// Fills the text and state of one bottom value. state is set to READY before anything else, so it
// is overwritten even when the result is false. A false result means no live data, an unknown
// identifier or no gyro fitted, and leaves text untouched.
bool ConfigDiagnosticLevelTwoScreen::bottom_value_text(int identifier, std::string& text, DiagState& state) {
  state = DiagState::READY;
  if (live_ == nullptr) return false;
  switch (identifier) {
    case kBottomGpsSpeed:
      text = level_two_tr("GPS Speed\n");
      // The null pointer stands for the numeric speed, which is not needed here; false asks for
      // the form that is not split over two lines.
      _format_gps_speed(live_->gps_state, units_, &text, nullptr, false);
      return true;
    case kBottomLiftState: {
      const PlanterLiftState lift = lift_state_of(live_->lift_state);
      text = level_two_tr("Lift State\n") + lift.text();
      // A lifted planter changes only the state; the lift text is still shown.
      if (lift.is_lifted()) state = DiagState::BLOCKED;
      return true;
    }
    case kBottomMasterPlant:
      text = level_two_tr("Master Plant\n");
      // The controller state comes first and may also set state. The switch position is added only
      // when the controller gives no text of its own, so the value reads "On" or "Off" just in
      // that case.
      if (!_format_controller_state(live_->system_info, text, &state)) {
        text += live_->cab_switches.switch_state[kMasterPlantSwitch] == kCabSwitchOn ? level_two_tr("On")
                                                                                     : level_two_tr("Off");
      }
      return true;
    case kBottomRadarSpeed:
      // Asks for the heading, one line and no numeric speed. The last argument is true for system
      // types 0, 1 and 9.
      _format_radar_speed(units_, text, &state, true, false, nullptr, is_drive_system_type(get_system_type()));
      // These two steps must follow the radar call, which may change state. NONE becomes READY,
      // and on the test stand any state does, so a radar problem is not flagged there.
      if (state == DiagState::NONE) state = DiagState::READY;
      if (live_->system_info.system_mode == kTestStandMode) state = DiagState::READY;
      return true;
    case kBottomForwardAcceleration:
      _format_forward_acceleration(live_->gps_state, units_, text);
      return true;
    case kBottomGyro:
      // Tested before the text is built, so a planter without a gyro leaves text alone.
      if (!gyro_fitted()) return false;
      // The three flags ask for the turn, without its label and without the heading.
      _format_gyro(text, &state, true, false, false);
      return true;
    case kBottomActiveCells: {
      char buffer[48];
      // The translated label already ends in a line break, so the count lands on the second line.
      // At most 47 bytes and the terminator fit. The temporary string behind c_str() lives until
      // the call has returned.
      std::snprintf(buffer, sizeof buffer, "%s%d", level_two_tr("Active Cells\n").c_str(),
                    static_cast<int>(live_->down_force.active_sensors));
      text = buffer;
      // The state is worked out apart from the count, from the same sources as the other shared
      // texts.
      state = _active_cells_state();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace Gui
