/*
 * Supplies the blower page of the level-two screens with its column values, states, bottom values
 * and event log filters. update_states combines the blower's feature status with the PDM system
 * state into one state for all columns. get_value_text uses that stored state, but reads numbers
 * and flags from the live data at the time of the call, so update_states has to run for a change
 * of state to show. Event filters are given only for the PDM location, through the module found
 * there.
 */
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_blower_control_screen.h"

#include <cstdio>

#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/language.h"

namespace Gui {

namespace {

// The order here is the order of the bottom values by index; the count below follows from the
// array, so an entry can be added in this one place.
constexpr int kBlowerBottomIds[] = {kBottomLiftState, kBottomRadarSpeed, kBottomGpsSpeed, kBottomForwardAcceleration,
                                    kBottomMasterPlant};
constexpr int kBlowerBottomCount = static_cast<int>(sizeof kBlowerBottomIds / sizeof kBlowerBottomIds[0]);
constexpr std::size_t kBlowerFeatureByte = 11;
constexpr int kBlowerLastModule = 54;
constexpr int32_t kBlowerFaultEvent = 1012;
constexpr int32_t kBlowerPressureEvent = 1013;
// The flags words of the blower record.
constexpr std::size_t kBlowerInhibited = 0;
constexpr std::size_t kBlowerFault = 1;
constexpr std::size_t kBlowerOpen = 2;

// Compares by the order of the enum, both ends included, so inserting or moving a DiagState value
// can change which states show a value.
bool blower_shown_state(DiagState s) { return s >= DiagState::UNEXPECTED && s <= DiagState::DISABLED; }

}  // namespace

ConfigDiagnosticLevelTwoBlowerControlScreen::ConfigDiagnosticLevelTwoBlowerControlScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // The columns are BLOCKED until update_states has run for the first time.
  cell_states_.fill(DiagState::BLOCKED);
}

int ConfigDiagnosticLevelTwoBlowerControlScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::BLOWER_CONTROL);
}

// Works from the live feature byte on each call, so get_event_filter may see a newer state than
// the one stored for the columns.
DiagState ConfigDiagnosticLevelTwoBlowerControlScreen::blower_state() const {
  if (live() == nullptr) return DiagState::NONE;
  return detect_flags_to_diag_state(live()->system_info.feature_status[kBlowerFeatureByte]);
}

// Gives the module at the PDM location, or -1 without a model, a valid location or a module number
// from 0 to 54. Callers take -1 to mean that no control module is known.
int ConfigDiagnosticLevelTwoBlowerControlScreen::control_module() const {
  if (diag() == nullptr || !_is_valid_location(diag()->pdm_location)) return -1;
  const int module = diag()->location_modules[static_cast<std::size_t>(diag()->pdm_location)];
  return module >= 0 && module <= kBlowerLastModule ? module : -1;
}

void ConfigDiagnosticLevelTwoBlowerControlScreen::update_states() {
  const DiagState blower = blower_state();
  const DiagState pdm = diag() != nullptr ? diag()->system_state(DiagSystemType::PDM) : DiagState::NONE;
  DiagState shown = blower;
  // A PDM outside the shown range hides the blower's own state: a blower at READY becomes BLOCKED.
  // MISSING is kept, so a missing blower still reads as missing.
  if (!blower_shown_state(pdm)) shown = blower == DiagState::MISSING ? DiagState::MISSING : DiagState::BLOCKED;
  cell_states_.fill(shown);
  // The base class's column states get the same value, keeping the headers in step with the cells.
  for (int c = 0; c < kBlowerLevelTwoColumns; ++c) column_states()[static_cast<std::size_t>(c)] = shown;
}

// text and state may each be null, so a caller can ask for the state alone. On a false result
// neither has been written.
bool ConfigDiagnosticLevelTwoBlowerControlScreen::get_value_text(int displayable, int sub_line, int column,
                                                                 std::string* text, DiagState* state) {
  if (sub_line < 0 || sub_line >= get_sub_line_count() || column < 0 || column >= kBlowerLevelTwoColumns) return false;
  const DiagState location = get_location_state(displayable);
  // The location is judged apart from the column: a location without a blower, or with a blocked
  // one, has no values even when the column state would allow them.
  if (location == DiagState::NONE || location == DiagState::BLOCKED) return false;
  const DiagState cell = cell_states_[static_cast<std::size_t>(column)];
  if (!blower_shown_state(cell) || live() == nullptr) return false;
  if (state != nullptr) *state = cell;
  if (text == nullptr) return true;
  const GuiBlowerStatusPacket& blower = live()->blower_control_status;
  char buffer[32];
  switch (column) {
    case 0:
      std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(blower.value));
      *text = buffer;
      break;
    case 1:
      std::snprintf(buffer, sizeof buffer, "%.2f V", static_cast<double>(live()->diagnostics.blower.a));
      *text = buffer;
      break;
    default:
      // The tests run by precedence: without a control module the flags are not consulted, then
      // open wins over fault and fault over inhibited. With both open and fault set the text is
      // "open".
      if (control_module() < 0) {
        *text = "---";
      } else if (blower.flags[kBlowerOpen] != 0) {
        *text = translate("open");
      } else if (blower.flags[kBlowerFault] != 0) {
        *text = translate("fault");
      } else if (blower.flags[kBlowerInhibited] != 0) {
        *text = translate("inhibited");
      } else {
        *text = translate("normal");
      }
      break;
  }
  return true;
}

bool ConfigDiagnosticLevelTwoBlowerControlScreen::get_column_header(int column, std::string& text) {
  static const char* const kHeaders[] = {"Pressure\ninH2O", "Supply\nVoltage", "status"};
  // The range test guards the header array; a column outside it gets "?" and the method still
  // returns true.
  text = column >= 0 && column < kBlowerLevelTwoColumns ? translate(kHeaders[column]) : "?";
  return true;
}

int ConfigDiagnosticLevelTwoBlowerControlScreen::get_bottom_value_count() { return kBlowerBottomCount; }

int ConfigDiagnosticLevelTwoBlowerControlScreen::get_bottom_value_id(int index) {
  // An index outside the list gives a spacer instead of reading past the array.
  return index >= 0 && index < kBlowerBottomCount ? kBlowerBottomIds[index] : kBottomSpacer;
}

DiagState ConfigDiagnosticLevelTwoBlowerControlScreen::get_location_state(int displayable) {
  const int location = _location_of(displayable);
  // Returns before the cast below, which would turn a negative location into a huge index.
  if (location < 0) return DiagState::NONE;
  return diag()
      ->system_location_states[static_cast<std::size_t>(get_system_type())][static_cast<std::size_t>(location)];
}

// Tries the module's own filter first, whatever the column. After that a tap on the location label
// (column -1) looks for the fault event, and the pressure column for the fault and then the
// pressure event. Supply voltage and status have no event of their own here.
bool ConfigDiagnosticLevelTwoBlowerControlScreen::get_event_filter(int& system_id, int& component_or_event,
                                                                   int& component_index, int displayable, int,
                                                                   int column) {
  if (diag() == nullptr || _location_of(displayable) != diag()->pdm_location) return false;
  const int module = control_module();
  if (module < 0) return false;
  if (_event_filter_for_module(system_id, component_or_event, component_index, module)) return true;
  if (column < 0) {
    return _event_filter_for_code(system_id, component_or_event, component_index, kBlowerFaultEvent, module, -1);
  }
  const DiagState blower = blower_state();
  // The pressure column leads to an event only while the blower is MISSING or at PROBLEM.
  if (column != 0 || (blower != DiagState::MISSING && blower != DiagState::PROBLEM)) return false;
  // The fault event is preferred: the pressure event is tried only when the first call returns
  // false.
  return _event_filter_for_code(system_id, component_or_event, component_index, kBlowerFaultEvent, module, -1) ||
         _event_filter_for_code(system_id, component_or_event, component_index, kBlowerPressureEvent, module, -1);
}

}  // namespace Gui
