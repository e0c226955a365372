/*
 * Builds the per-row down force page from the live sensor flags, control block and module feature
 * reports. update_states computes a colour for each cell and merges the lines on view into the
 * header colours; get_value_text then pairs a stored colour with a text made by value_text. The
 * supply pressure and control mode boxes are filled and handled here, and pressing one opens a
 * related window. get_event_filter reads the stored colours too, so that a whole line leads to its
 * worst cell with an active event. Live figures are held in pounds and psi and are converted only
 * for display.
 */
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_kalvorn_screen.h"

#include <gdk/gdk.h>

#include <cstdio>
#include <optional>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {

namespace {

constexpr int kKalvornBottomIds[] = {kBottomLiftState, kKalvornSupplyBox,  kBottomRadarSpeed,
                                     kBottomGpsSpeed,  kBottomMasterPlant, kKalvornControlModeBox};
constexpr int kKalvornBottomCount = static_cast<int>(sizeof kKalvornBottomIds / sizeof kKalvornBottomIds[0]);
constexpr int kKalvornLastModule = 54;
constexpr int kKalvornControlWindow = 76;
constexpr int kKalvornAuxWindow = 89;
constexpr int kKalvornLoadCellWindow = 95;
constexpr int kKalvornHealthCheckWindow = 119;
constexpr int kKalvornLoadColumn = 0;
constexpr int kKalvornSolenoidColumn = 1;
constexpr int kKalvornPressureColumn = 2;
constexpr int kKalvornForceColumn = 3;
constexpr int kKalvornNetForceColumn = 4;
constexpr int32_t kKalvornSupplyLowEvent = 921;
constexpr int32_t kKalvornSupplyMissingEvent = 922;
// Tried in this order by column_target, so 903 wins when both are active.
constexpr int32_t kKalvornLoadEvents[] = {903, 904};
constexpr int32_t kKalvornSolenoidEvent = 905;
constexpr float kKalvornPoundsToKilograms = 0.4536f;
constexpr float kKalvornPsiToKpa = 6.8947625f;
// The supply box before any module reported the pressure.
constexpr const char* kKalvornNoSupply = "---";
// The module's two solenoid flag bytes among its feature reports.
constexpr std::size_t kKalvornSolenoidFlags[] = {1, 2};

// Guards the module index before srm_features is read, and also turns away the negative slot of a
// line without a module.
bool kalvorn_module(int module) { return module >= 0 && module <= kKalvornLastModule; }

}  // namespace

ConfigDiagnosticLevelTwoKvScreen::ConfigDiagnosticLevelTwoKvScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // The same colour update_states resets each line to, so cells read before its first run are not
  // the enum's zero value.
  for (auto& line : colours_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoKvScreen::get_system_type() const { return diag_type_index(DiagSystemType::KALVORN); }

// The action behind the button that update_enter_button labels Health Check; the two must change
// together.
void ConfigDiagnosticLevelTwoKvScreen::browse_enter() {
  on_leave();
  show_window(kKalvornHealthCheckWindow, -1, -1, 1, -1);
}

void ConfigDiagnosticLevelTwoKvScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Health\nCheck", nullptr});
}

// Names the same window, with the same zero parameters, that a press on the control mode box
// opens.
bool ConfigDiagnosticLevelTwoKvScreen::get_control_window(int& window, int& param1, int& param2) {
  window = kKalvornControlWindow;
  param1 = 0;
  param2 = 0;
  return true;
}

// Only the Load Cell header is a link here. The tap is matched by its coordinates whatever item
// was passed, and everything else, a null event included, is left to the base class.
int ConfigDiagnosticLevelTwoKvScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                   int button_index, EditResult* result) {
  if (event != nullptr && point_in_rect(static_cast<int>(event->x), static_cast<int>(event->y),
                                        layout().header_rects[kKalvornLoadColumn])) {
    on_leave();
    show_window(kKalvornLoadCellWindow, 0, 0, 1, -1);
    return item;
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

int ConfigDiagnosticLevelTwoKvScreen::get_bottom_value_count() { return kKalvornBottomCount; }

// An index past the list yields a spacer, which process_bottom_value_press then turns down as it
// is neither of its two boxes.
int ConfigDiagnosticLevelTwoKvScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kKalvornBottomCount ? kKalvornBottomIds[index] : kBottomSpacer;
}

// Handles the two boxes this screen adds and returns false for any other identifier, leaving text
// and state as they were.
bool ConfigDiagnosticLevelTwoKvScreen::get_bottom_value_text(int identifier, std::string& text, DiagState& state) {
  if (live() == nullptr) return false;
  if (identifier == kKalvornControlModeBox) {
    const bool enabled = live()->down_force_control_block.enabled != 0;
    text = std::string(translate("Control Mode")) + "\n" + translate(enabled ? "ENABLED" : "DISABLED");
    state = enabled ? DiagState::READY : DiagState::BLOCKED;
    return true;
  }
  if (identifier != kKalvornSupplyBox) return false;
  bool missing = false;
  bool low = false;
  // The supply is shared, so one module reporting is enough. The scan runs over all slots 0 to 54
  // without stopping early, because missing and low are gathered in the same pass.
  for (int m = 0; m <= kKalvornLastModule; ++m) {
    missing |= row_event_active(live()->srm_events, kKalvornSupplyMissingEvent, m, -1);
    low |= row_event_active(live()->srm_events, kKalvornSupplyLowEvent, m, -1);
  }
  state = missing || low ? DiagState::PROBLEM : DiagState::READY;
  text = std::string(translate("Supply Pres")) + "\n";
  // A missing supply outranks a low one and hides the pressure figure, even if a module still
  // reports one.
  if (missing) {
    text += translate("MISSING");
    return true;
  }
  // An empty result means there is no reported pressure, which differs from a pressure of zero.
  // The box then shows dashes, with LOW in front if that event is active.
  const std::optional<float> psi = reported_supply_pressure(live()->down_force_control_block);
  if (!psi) {
    text += std::string(low ? "LOW " : "") + kKalvornNoSupply;
    return true;
  }
  const bool metric = units() == 1;
  // The control block holds psi. A supply of 100 psi becomes 689.476 and prints as "689 kPa", or
  // "LOW 689 kPa" with the low event active.
  const float supply = *psi * (metric ? kKalvornPsiToKpa : 1.0f);
  char figure[48];
  std::snprintf(figure, sizeof figure, "%s%.0f %s", low ? "LOW " : "", static_cast<double>(supply),
                metric ? "kPa" : "psi");
  text += figure;
  return true;
}

// The press arrives as a position in the box row, so it is turned into an identifier first.
// Returning false leaves the press unhandled here and result unchanged.
bool ConfigDiagnosticLevelTwoKvScreen::process_bottom_value_press(int index, int& result) {
  const int id = get_bottom_value_id(index);
  if (id != kKalvornControlModeBox && id != kKalvornSupplyBox) return false;
  on_leave();
  show_window(id == kKalvornControlModeBox ? kKalvornControlWindow : kKalvornAuxWindow, 0, 0, 1, -1);
  result = 0;
  return true;
}

// Looks the state up by system and then by location. A line without a location is NONE, which
// get_value_text treats as having no values.
DiagState ConfigDiagnosticLevelTwoKvScreen::get_location_state(int displayable) {
  const int location = _location_of(displayable);
  if (location < 0) return DiagState::NONE;
  return diag()
      ->system_location_states[static_cast<std::size_t>(get_system_type())][static_cast<std::size_t>(location)];
}

// Checks both indexes, so callers may pass a negative column or a line past the table and get
// NONE.
DiagState ConfigDiagnosticLevelTwoKvScreen::cell_colour(int displayable, int column) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || column < 0 || column >= kKalvornLevelTwoColumns)
    return DiagState::NONE;
  return colours_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)];
}

// Recomputes every line's colours from scratch, then merges the lines on view into the headers. A
// disabled location colours its whole line and skips the sensor and solenoid tests; a blocked one
// also skips them and stays READY, as get_value_text shows nothing for it.
void ConfigDiagnosticLevelTwoKvScreen::update_states() {
  column_states().fill(DiagState::READY);
  for (int d = 0; d < kLevelTwoLocations; ++d) {
    auto& line = colours_[static_cast<std::size_t>(d)];
    line.fill(DiagState::READY);
    // Lines past the end have already been reset above, so no colour survives from a longer list.
    if (d >= displayable_count() || live() == nullptr) continue;
    const DiagState location = get_location_state(d);
    if (location == DiagState::DISABLED) line.fill(DiagState::DISABLED);
    const int row = _row_of(d);
    if (location != DiagState::DISABLED && location != DiagState::BLOCKED && row >= 0 && _is_valid_row(row)) {
      // The sensor fault code and the modules' input states are not in
      // the GUI data: the flags alone colour the load.
      const uint8_t flags = live()->down_force.rows[static_cast<std::size_t>(row)].sensor_flags;
      // Disabled is tested before faulted, so a sensor with both flags shows as disabled.
      // value_text picks its suffix in the same order, which keeps colour and wording in step.
      if ((flags & kLoadSensorDisabled) != 0) {
        line[kKalvornLoadColumn] = DiagState::DISABLED;
      } else if ((flags & kLoadSensorFaulted) != 0) {
        line[kKalvornLoadColumn] = DiagState::PROBLEM;
      }
      // Either flag marks the net force as a problem too, matching the AVG suffix value_text adds
      // to that figure.
      if ((flags & (kLoadSensorDisabled | kLoadSensorFaulted)) != 0) line[kKalvornNetForceColumn] = DiagState::PROBLEM;
    }
    const int module = _module_of(d);
    if (location != DiagState::DISABLED && location != DiagState::BLOCKED && kalvorn_module(module)) {
      const auto& features = live()->system_info.srm_features[static_cast<std::size_t>(module)];
      // Starts from NONE so that only the two flag bytes decide the result, which then replaces
      // the READY set above.
      DiagState solenoid = DiagState::NONE;
      for (const std::size_t byte : kKalvornSolenoidFlags)
        solenoid = merge_diag_state(solenoid, detect_flags_to_diag_state(features[byte]));
      line[kKalvornSolenoidColumn] = solenoid;
    }
    // Lines scrolled out of view keep their own colours but do not touch the headers. The minimum
    // of 1 lets the first shown line count even while shown_count() is zero.
    if (d < first_shown() || d >= first_shown() + std::max(shown_count(), 1)) continue;
    for (int c = 0; c < kKalvornLevelTwoColumns; ++c) {
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      header = merge_diag_state(header, line[static_cast<std::size_t>(c)]);
    }
  }
}

// Returns false where a cell has no text, and text is then left alone. The caller must have
// checked the row and the live data, since both are used here without a test.
bool ConfigDiagnosticLevelTwoKvScreen::value_text(int column, int row, std::string& text) const {
  const bool metric = units() == 1;
  const float scale = metric ? kKalvornPoundsToKilograms : 1.0f;
  char buffer[48];
  if (column == kKalvornLoadColumn) {
    const DownForceRowStatus& load = live()->down_force.rows[static_cast<std::size_t>(row)];
    // Without the sensor in use the text is the module's load-input
    // state, which the GUI data does not carry.
    if ((load.sensor_flags & kLoadSensorPresent) == 0) return false;
    // The weight is converted first and then cut to a whole number: 250 pounds become 113.4 and
    // show as 113 in metric units.
    const int weight = static_cast<int>(load.average_load * scale);
    const char* suffix = "";
    if ((load.sensor_flags & kLoadSensorDisabled) != 0) {
      suffix = "  IGNORED";
    } else if ((load.sensor_flags & kLoadSensorFaulted) != 0) {
      suffix = "  FAULTED";
    }
    std::snprintf(buffer, sizeof buffer, "%d%s", weight, suffix);
  } else if (column == kKalvornNetForceColumn) {
    const DownForceRowStatus& load = live()->down_force.rows[static_cast<std::size_t>(row)];
    const float force = live()->down_force_control_block.rows[static_cast<std::size_t>(row)].net_applied_force;
    // A disabled or faulted load sensor marks the row's net force as AVG; the figure itself is
    // still the one from the control block.
    const bool averaged = (load.sensor_flags & (kLoadSensorDisabled | kLoadSensorFaulted)) != 0;
    std::snprintf(buffer, sizeof buffer, "%d%s", static_cast<int>(force * scale), averaged ? " AVG" : "");
  } else if (column == kKalvornPressureColumn) {
    const auto pressure =
        static_cast<float>(live()->down_force_control_block.rows[static_cast<std::size_t>(row)].command_pressure);
    // Adding 0.5 before the cast rounds a positive value to the nearest whole number: 90 psi is
    // 620.53 kPa and shows as 621, where a plain cast would give 620.
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(pressure * (metric ? kKalvornPsiToKpa : 1.0f) + 0.5f));
  } else if (column == kKalvornForceColumn) {
    const auto pressure =
        static_cast<float>(live()->down_force_control_block.rows[static_cast<std::size_t>(row)].command_pressure);
    // Derived from the same command pressure as the column before it, through the planter
    // configuration. The result is in pounds, so the metric scale is applied afterwards: 200
    // pounds become 90.72 and show as 91.
    const float force =
        veltrin::config::down_force_pressure_to_force(update_data()->config().config.config(), pressure, false);
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(force * scale + 0.5f));
  } else {
    // The solenoid voltage and status are produced by no module message.
    return false;
  }
  text = buffer;
  return true;
}

// The outputs are written only when the cell has a text, so a false return changes neither. A line
// needs a location that is not blocked, a module in 0 to 54 and a valid row.
bool ConfigDiagnosticLevelTwoKvScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                      DiagState* state) {
  if (column < 0 || column >= kKalvornLevelTwoColumns || sub_line < 0 || sub_line >= get_sub_line_count() ||
      live() == nullptr) {
    return false;
  }
  const DiagState location = get_location_state(displayable);
  if (location == DiagState::NONE || location == DiagState::BLOCKED || !kalvorn_module(_module_of(displayable)))
    return false;
  const int row = _row_of(displayable);
  if (row < 0 || !_is_valid_row(row)) return false;
  // Built even when the caller wants only the colour, because value_text alone knows whether the
  // cell has a text. The solenoid column has none, so its colour reaches the screen through the
  // header.
  std::string shown;
  if (!value_text(column, row, shown)) return false;
  if (text != nullptr) *text = shown;
  if (state != nullptr) *state = cell_colour(displayable, column);
  return true;
}

// Uses the same units() test as value_text, so the unit in a heading agrees with the figures below
// it. An unknown column gets a question mark and still returns true.
bool ConfigDiagnosticLevelTwoKvScreen::get_column_header(int column, std::string& text) {
  const bool metric = units() == 1;
  switch (column) {
    case 0:
      text = translate(metric ? "Load Cell\nkg" : "Load Cell\nLbs");
      return true;
    case 1:
      text = translate("Solenoid\nVolts");
      return true;
    case 2:
      text = translate(metric ? "Command\nPress kPa" : "Command\nPress PSI");
      return true;
    case 3:
      text = translate(metric ? "Command\nForce kg" : "Command\nForce Lbs");
      return true;
    case 4:
      text = translate("Net Applied\nDown Force");
      return true;
    default:
      text = "?";
      return true;
  }
}

// Only the load and solenoid columns have events of their own. The pressure and force columns
// return false, so they can offer nothing beyond the module-wide filter.
bool ConfigDiagnosticLevelTwoKvScreen::column_target(int& system_id, int& code, int& component_index, int module,
                                                     int column) const {
  if (column == kKalvornLoadColumn) {
    for (const int32_t event : kKalvornLoadEvents) {
      if (_event_filter_for_code(system_id, code, component_index, event, module, -1)) return true;
    }
    return false;
  }
  if (column == kKalvornSolenoidColumn)
    return _event_filter_for_code(system_id, code, component_index, kKalvornSolenoidEvent, module, -1);
  return false;
}

// A filter for the module as a whole comes before any column event. A column of zero or more is
// then asked about alone, while a negative one searches the line.
bool ConfigDiagnosticLevelTwoKvScreen::get_event_filter(int& system_id, int& component_or_event, int& component_index,
                                                        int displayable, int, int column) {
  const int module = _module_of(displayable);
  if (!kalvorn_module(module)) return false;
  if (_event_filter_for_module(system_id, component_or_event, component_index, module)) return true;
  if (column >= 0) return column_target(system_id, component_or_event, component_index, module, column);
  // The outer loop ranks the colours and the inner one puts the solenoid before the load. With
  // both cells at PROBLEM, event 905 is tried first, then 903 and 904. A cell whose colour fits
  // but has no active event does not end the search.
  for (const DiagState colour : {DiagState::MISSING, DiagState::BLOCKED, DiagState::PROBLEM}) {
    for (const int c : {kKalvornSolenoidColumn, kKalvornLoadColumn}) {
      if (cell_colour(displayable, c) != colour) continue;
      if (column_target(system_id, component_or_event, component_index, module, c)) return true;
    }
  }
  return false;
}

}  // namespace Gui
