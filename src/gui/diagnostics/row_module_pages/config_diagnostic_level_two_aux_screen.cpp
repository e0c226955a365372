/*
 * Shows the auxiliary channels as a table of three type and value column pairs, where tapping a
 * value header cycles that pair's mode. A location with a planter row takes its cells from the
 * channel helpers; the line of the supply pressure location, when it has a module but no row,
 * shows supply pressure, gyro and lift switch instead. Colours are worked out separately:
 * update_states fills a table by displayed line and column and merges the lines in view into the
 * column headers, and get_value_text later reads that table. Texts are built afresh from the live
 * data on each request, so only the colours depend on update_states having run.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_aux_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>

#include "config_manager/sound_settings.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_incab_status.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {

namespace {

constexpr float kAuxSupplyFractionPerPsi = 0.000228571f;  // 0.8 / 3500

// The order here is the order of the bottom boxes. The two ids counted from
// kBottomFirstScreenValue are this screen's own, and get_bottom_value_text and
// process_bottom_value_press answer for those alone.
constexpr int kAuxBottomIds[] = {kBottomLiftState, kBottomMasterPlant, kBottomFirstScreenValue,
                                 kBottomFirstScreenValue + 1, kBottomGyro};
constexpr int kAuxBottomCount = static_cast<int>(sizeof kAuxBottomIds / sizeof kAuxBottomIds[0]);
constexpr int kAuxSectionPlantBox = kBottomFirstScreenValue;
constexpr int kAuxSwathControlBox = kBottomFirstScreenValue + 1;
constexpr int kAuxStatusSection = 2;
constexpr int kAuxLastModule = 54;
constexpr int32_t kAuxSupplyAlertLow = 921;
constexpr int32_t kAuxSupplyAlertHigh = 922;
constexpr int kAuxGyroReady = 2;
constexpr int kAuxGyroOther = 3;
// These index the cab switch array: entry 1 is the swath switch and entries 2 to 4 are the three
// section switches.
constexpr int kAuxSwathSwitch = 1;
constexpr int kAuxFirstSectionSwitch = 2;
constexpr int kAuxSectionSwitches = 3;

// The channel of a column: 0 for 0 and 1, 1 for 2 and 3, 2 for 4 and 5.
int aux_column_channel(int column) { return column / 2; }
bool aux_value_column(int column) { return column % 2 == 1; }
bool aux_state_in(DiagState s, DiagState low, DiagState high) { return s >= low && s <= high; }

}  // namespace

ConfigDiagnosticLevelTwoAuxScreen::ConfigDiagnosticLevelTwoAuxScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // Gives cell_colour defined values before the first update_states.
  for (auto& line : colours_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoAuxScreen::get_system_type() const { return diag_type_index(DiagSystemType::AUX); }

void ConfigDiagnosticLevelTwoAuxScreen::browse_enter() { confirm_reset_modules(); }

void ConfigDiagnosticLevelTwoAuxScreen::on_popup_answer(int tag, int button) {
  // The reset needs both the matching popup tag and button 1; any other answer changes nothing
  // here.
  if (tag == kResetModulesPopupTag && button == 1) _reset_modules();
}

void ConfigDiagnosticLevelTwoAuxScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
}

int32_t ConfigDiagnosticLevelTwoAuxScreen::value_mode(int column) const {
  // A type column has no mode, so it reports kAuxBadMode, as does a column out of range. Columns
  // 1, 3 and 5 map to entries 0, 1 and 2.
  if (column < 0 || column >= kAuxLevelTwoColumns || !aux_value_column(column)) return kAuxBadMode;
  return value_modes_[static_cast<std::size_t>(aux_column_channel(column))];
}

int ConfigDiagnosticLevelTwoAuxScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                    int button_index, EditResult* result) {
  if (event != nullptr) {
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    // Only the value columns 1, 3 and 5 react to a header tap. A tap elsewhere, or a call without
    // an event, goes on to the base class.
    for (int column = 1; column < kAuxLevelTwoColumns; column += 2) {
      if (!point_in_rect(x, y, layout().header_rects[static_cast<std::size_t>(column)])) continue;
      ThreadComm::sound_play_keypress();
      int32_t& mode = value_modes_[static_cast<std::size_t>(aux_column_channel(column))];
      // Normalising before the step keeps the result within 0 to 4: mode 4 wraps to 0, and an
      // invalid stored value counts as 5 and moves to 1.
      mode = (aux_value_mode(mode) + 1) % kAuxValueModes;
      if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
      return item;
    }
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

bool ConfigDiagnosticLevelTwoAuxScreen::get_column_header(int column, std::string& text) {
  static const char* const kModeHeaders[] = {"Scaled 1\n(CHANGE)", "Scaled 2\n(CHANGE)", "Voltage\n(CHANGE)",
                                             "Fraction\n(CHANGE)", "Counts\n(CHANGE)"};
  if (column == 0 || column == 2 || column == 4) {
    text = translate("Type");
  } else if (column == 1) {
    const AuxValueMode mode = aux_value_mode(value_modes_[0]);
    // The bad mode is 5, one past the last header in the table, so it must be caught before the
    // lookup.
    text = translate(mode == kAuxBadMode ? "BAD VALUE\nINDEX (CHANGE)" : kModeHeaders[mode]);
  } else if (column == 3 || column == 5) {
    text = translate("Scaled");
  } else {
    text = "?";
  }
  return true;
}

int ConfigDiagnosticLevelTwoAuxScreen::get_bottom_value_count() { return kAuxBottomCount; }

int ConfigDiagnosticLevelTwoAuxScreen::get_bottom_value_id(int index) {
  // An index outside the table yields the spacer id, so callers may pass any index without reading
  // past the array.
  return index >= 0 && index < kAuxBottomCount ? kAuxBottomIds[index] : kBottomSpacer;
}

bool ConfigDiagnosticLevelTwoAuxScreen::get_bottom_value_text(int identifier, std::string& text, DiagState& state) {
  if (identifier != kAuxSectionPlantBox && identifier != kAuxSwathControlBox) return false;
  text.clear();
  state = DiagState::READY;
  if (live() == nullptr) return false;
  // A controller state text, when there is one, takes the place of the switch positions in both
  // boxes.
  if (_format_controller_state(live()->system_info, text, &state)) return true;
  const auto& switches = live()->cab_switches.switch_state;
  if (identifier == kAuxSwathControlBox) {
    text =
        std::string(translate("Swath Control\n")) + translate(switches[kAuxSwathSwitch] == kCabSwitchOn ? "On" : "Off");
    return true;
  }
  text = translate("Section Plant\n");
  for (int s = 0; s < kAuxSectionSwitches; ++s) {
    static const char* const kStates[] = {"Off ", "On  ", "Auto"};
    const uint32_t value = switches[static_cast<std::size_t>(kAuxFirstSectionSwitch + s)];
    if (s > 0) text += ' ';
    text += value < 3 ? kStates[value] : "????";
  }
  return true;
}

bool ConfigDiagnosticLevelTwoAuxScreen::process_bottom_value_press(int index, int& result) {
  const int id = get_bottom_value_id(index);
  if (id != kAuxSectionPlantBox && id != kAuxSwathControlBox) return false;
  // The screen is left before the device status window is opened; the section passed is the same
  // one get_status_window names.
  on_leave();
  show_window(kDeviceStatusWindow, -1, kAuxStatusSection, 1, -1);
  result = 0;
  return true;
}

bool ConfigDiagnosticLevelTwoAuxScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kDeviceStatusWindow;
  param1 = -1;
  param2 = kAuxStatusSection;
  return true;
}

bool ConfigDiagnosticLevelTwoAuxScreen::get_event_filter(int& system_id, int& component_or_event, int& component_index,
                                                         int, int, int) {
  // The filter is three zeros whatever the arguments, so it does not narrow to the selected cell.
  system_id = 0;
  component_or_event = 0;
  component_index = 0;
  return true;
}

// The result holds borrowed pointers into the diagnostic, live and configuration data. Build it
// afresh for each use, as channel_text does, and do not store it across updates.
AuxChannelData ConfigDiagnosticLevelTwoAuxScreen::channel_data() const {
  AuxChannelData data;
  data.diag = diag();
  data.live = live();
  const GuiData gui = update_data();
  if (gui) data.config = &gui->config().config.config();
  data.metric = units() == 1;
  return data;
}

bool ConfigDiagnosticLevelTwoAuxScreen::is_control_line(int location) const {
  // Three things make the control line: it is the supply pressure location, its module is 0 to 54,
  // and it has no valid planter row. If that location does have a row, it is drawn through
  // channel_text.
  if (diag() == nullptr || !_is_valid_location(location) || location != diag()->pdm_location) return false;
  const auto at = static_cast<std::size_t>(location);
  const int module = diag()->location_modules[at];
  return module >= 0 && module <= kAuxLastModule && !_is_valid_row(diag()->location_rows[at]);
}

// Decides whether the value columns may show readings; the type columns are not held back by it.
// The caller must have checked diag() and the location, because both are used here unchecked.
bool ConfigDiagnosticLevelTwoAuxScreen::values_allowed(int location) const {
  const auto at = static_cast<std::size_t>(location);
  const int module = diag()->location_modules[at];
  const bool has_module = module >= 0 && module <= kAuxLastModule;
  // Both tests are ranges over DiagState, so they depend on the order of its enumerators; adding
  // or moving one can change which states hide values. A location without a module skips this
  // first test.
  if (has_module && aux_state_in(diag()->cell(DiagSystemType::SRM, location), DiagState::MISSING, DiagState::BLOCKED))
    return false;
  return !aux_state_in(diag()->cell(DiagSystemType::AUX, location), DiagState::MISSING, DiagState::UPDATING);
}

// The control line shows the lift switch only if the lift data marks the cpm as present and no
// channel on any row has the lift switch type. One such channel anywhere is enough to leave
// columns 4 and 5 of the control line empty.
bool ConfigDiagnosticLevelTwoAuxScreen::lift_switch_shown() const {
  if (live() == nullptr || lift_state_of(live()->lift_state).cpm_present == 0) return false;
  for (const auto& row : live()->diagnostics.aux_types) {
    for (const uint16_t type : row) {
      if (type == kAuxTypeLiftSwitch) return false;
    }
  }
  return true;
}

bool ConfigDiagnosticLevelTwoAuxScreen::control_line_text(int column, bool values, std::string& text) const {
  // live() is used without a check here; get_value_text has already returned when it is null.
  const vr_drive_state_t& drive = live()->drive_section_block;
  const bool valid = gyro_present(drive) != 0;
  const int gyro = gyro_state(drive);
  const float rate = gyro_turn_rate(drive);
  const bool detected = incab_detected(live()->system_info);
  switch (column) {
    case 0:
      text = translate("Supply Pres");
      return true;
    case 1: {
      if (!values) return false;
      const std::optional<float> psi = reported_supply_pressure(live()->down_force_control_block);
      // No reported pressure shows "--" in a cell that still exists, whereas a false return means
      // there is no cell.
      if (!psi) {
        text = "--";
        return true;
      }
      const AuxValueMode mode = aux_value_mode(value_mode(column));
      // Other modes show the pressure as the 0.1 .. 0.9 fraction of the sensor's 0 .. 3500 psi.
      text = mode == kAuxScaled1 || mode == kAuxScaled2 ? format_aux_pressure(*psi, units() == 1)
                                                        : format_aux_raw(mode, *psi * kAuxSupplyFractionPerPsi + 0.1f);
      return true;
    }
    case 2:
      text = translate("Gyro");
      // The label names a turn only while the gyro is ready and the rate is not zero. A rate of
      // exactly 0 keeps "Gyro".
      if (valid && gyro == kAuxGyroReady && rate > 0.0f) text = translate("Right Turn");
      if (valid && gyro == kAuxGyroReady && rate < 0.0f) text = translate("Left Turn");
      return true;
    case 3: {
      if (!values) return false;
      if (!valid) {
        text = translate("no data");
      } else if (gyro == 0) {
        // Until the in-cab unit is detected, states 0 and 1 both read "detecting", so a gyro is
        // not called missing or unzeroed too early.
        text = translate(detected ? "missing" : "detecting");
      } else if (gyro == 1) {
        text = translate(detected ? "not zeroed" : "detecting");
      } else if (gyro == kAuxGyroReady || gyro == kAuxGyroOther) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%3g Deg/S", static_cast<double>(rate));
        text = buffer;
      } else {
        text.clear();
      }
      return true;
    }
    case 4:
      if (!lift_switch_shown()) return false;
      text = translate("Lift Switch");
      return true;
    // get_value_text limits columns to 0 to 5, so this branch is column 5, the value beside the
    // lift switch label.
    default: {
      if (!values || !lift_switch_shown()) return false;
      text = translate(lift_state_of(live()->lift_state).cpm_lifted != 0 ? "Lifted" : "Lowered");
      return true;
    }
  }
}

bool ConfigDiagnosticLevelTwoAuxScreen::channel_text(int location, int column, bool values, std::string& text) const {
  if (aux_value_column(column) && !values) return false;
  const AuxChannelData data = channel_data();
  AuxChannel channel;
  // A channel of type 0 is unused and fails here, which leaves both its type and its value cell
  // empty.
  if (!aux_channel(data, location, aux_column_channel(column), &channel)) return false;
  if (!aux_value_column(column)) {
    // At the supply pressure location the fixed name replaces the one for the type code; the value
    // column still formats by the channel's actual type.
    text = location == diag()->pdm_location ? translate("Supply Pres") : format_aux_channel_type(channel.type);
    return true;
  }
  // The row that aux_channel found selects the pneumatic figure, so this has to follow the call
  // above.
  text = format_aux_channel_value(value_mode(column), channel, aux_reading_sources(data, channel.row));
  return true;
}

bool ConfigDiagnosticLevelTwoAuxScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                       DiagState* state) {
  // The text is cleared before any check, so it is empty on a false return. The state is written
  // only on success and otherwise keeps the caller's value.
  if (text != nullptr) text->clear();
  if (column < 0 || column >= kAuxLevelTwoColumns || sub_line < 0 || sub_line >= get_sub_line_count() ||
      live() == nullptr || diag() == nullptr) {
    return false;
  }
  const int location = _location_of(displayable);
  // The arguments count displayed lines, while the diagnostic tables are indexed by location, so
  // the line is converted first. A location whose AUX state is NONE has no cells.
  if (!_is_valid_location(location) || diag()->cell(DiagSystemType::AUX, location) == DiagState::NONE) return false;
  const bool values = values_allowed(location);
  std::string shown;
  bool has_cell = false;
  if (is_control_line(location)) {
    has_cell = control_line_text(column, values, shown);
  } else if (_is_valid_row(diag()->location_rows[static_cast<std::size_t>(location)])) {
    has_cell = channel_text(location, column, values, shown);
  }
  // A location that is neither the control line nor on a valid row arrives here with no cell.
  if (!has_cell) return false;
  if (text != nullptr) *text = shown;
  // The colour table is indexed by displayed line, not by location, so displayable is passed
  // rather than the converted value.
  if (state != nullptr) *state = cell_colour(displayable, column);
  return true;
}

DiagState ConfigDiagnosticLevelTwoAuxScreen::cell_colour(int displayable, int column) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || column < 0 || column >= kAuxLevelTwoColumns)
    return DiagState::NONE;
  return colours_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)];
}

// Expects a line already filled with READY and changes only what differs; columns 4 and 5 stay
// READY unless the whole line is blocked. The module must not be negative, as update_states
// ensures.
void ConfigDiagnosticLevelTwoAuxScreen::control_line_colours(std::array<DiagState, kAuxLevelTwoColumns>& line,
                                                             int module) const {
  const RowEventFlags& events = live()->srm_events;
  // Either supply pressure alert on this module marks both the label and the value.
  if (row_event_active(events, kAuxSupplyAlertHigh, module, 0) ||
      row_event_active(events, kAuxSupplyAlertLow, module, 0)) {
    line[0] = DiagState::PROBLEM;
    line[1] = DiagState::PROBLEM;
  }
  const system_info_data& info = live()->system_info;
  const bool present =
      static_cast<std::size_t>(module) < info.srm.size() && info.srm[static_cast<std::size_t>(module)].seen != 0;
  // This comes after the alerts on purpose: when the cab module is not ok or the row module has
  // not been seen, BLOCKED overwrites the PROBLEM set above, and the gyro is not judged at all.
  if (diag()->cab_module_ok == 0 || !present) {
    line.fill(DiagState::BLOCKED);
    return;
  }
  // The gyro stays DETECTING until the in-cab unit is detected; after that no gyro data or state 0
  // means MISSING.
  DiagState gyro = DiagState::DETECTING;
  if (incab_detected(info)) {
    const vr_drive_state_t& drive = live()->drive_section_block;
    const int state = gyro_state(drive);
    if (gyro_present(drive) == 0 || state == 0) {
      gyro = DiagState::MISSING;
    } else {
      gyro = state == kAuxGyroReady ? DiagState::READY : DiagState::PROBLEM;
    }
  }
  line[2] = gyro;
  line[3] = gyro;
}

void ConfigDiagnosticLevelTwoAuxScreen::update_states() {
  // Headers start from READY on each run, so a problem that has cleared or scrolled out of view
  // does not linger.
  column_states().fill(DiagState::READY);
  for (int d = 0; d < kLevelTwoLocations; ++d) {
    auto& line = colours_[static_cast<std::size_t>(d)];
    // Each line is reset before the checks that may skip it, so lines past the displayed count do
    // not keep colours from an earlier, longer list.
    line.fill(DiagState::READY);
    if (d >= displayable_count() || live() == nullptr || diag() == nullptr) continue;
    const int location = _location_of(d);
    if (!_is_valid_location(location)) continue;
    const int module = diag()->location_modules[static_cast<std::size_t>(location)];
    if (location != diag()->pdm_location || module < 0 || module > kAuxLastModule) {
      // An ordinary line takes its location's AUX state in the first pair of columns and leaves
      // the other four READY.
      line[0] = diag()->cell(DiagSystemType::AUX, location);
      line[1] = line[0];
    } else {
      control_line_colours(line, module);
    }
    if (d < first_shown() || d >= first_shown() + std::max(shown_count(), 1)) continue;
    for (int c = 0; c < kAuxLevelTwoColumns; ++c) {
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      header = merge_diag_state(header, line[static_cast<std::size_t>(c)]);
    }
  }
}

}  // namespace Gui
