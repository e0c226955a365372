/*
 * Shows one line per row unit module, with supply voltage, ride quality, load and first auxiliary
 * channel, and handles presses on the headers and bottom values. It keeps a diagnostic model of
 * its own, own_, refreshed in update; own_state and own_row read from it by location.
 * update_states turns those states into colours_ and the header colours, and get_value_text
 * returns these colours beside text from value_text or aux_text. Header presses either open a
 * related window or step aux_value_mode_, which the auxiliary header and reading share.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_rum_screen.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostics/row_module_pages/aux_channel_sources.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui {

namespace {

// process_bottom_value_press opens a window for each id listed here and refuses others, so a new
// id needs a branch there to react to a press.
constexpr int kRumBottomIds[] = {kBottomLiftState, kBottomActiveCells};
constexpr int kRumBottomCount = static_cast<int>(sizeof kRumBottomIds / sizeof kRumBottomIds[0]);
constexpr int kRumLiftCalibrationWindow = 47;
constexpr int kRumLoadCellWindow = 95;
constexpr int kRumAuxWindow = 89;
constexpr int kRumStatusSection = 4;
constexpr int kRumLoadColumn = 2;
constexpr int kRumAuxTypeColumn = 3;
constexpr int kRumAuxValueColumn = 4;
constexpr float kRumPoundsToKilograms = 0.4536f;

// Relies on the order of the DiagState values: both ends and whatever lies between them count as
// shown. Reordering the enum changes which rows have a Load Cell text.
bool rum_shown(DiagState s) { return s >= DiagState::UNEXPECTED && s <= DiagState::DISABLED; }

// Disabled is tested first, so a sensor that is both ignored and faulted shows DISABLED, not
// PROBLEM.
DiagState load_flags_colour(uint8_t flags) {
  if ((flags & kLoadSensorDisabled) != 0) return DiagState::DISABLED;
  if ((flags & kLoadSensorFaulted) != 0) return DiagState::PROBLEM;
  return DiagState::READY;
}

}  // namespace

ConfigDiagnosticLevelTwoRumScreen::ConfigDiagnosticLevelTwoRumScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  for (auto& line : colours_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoRumScreen::get_system_type() const { return diag_type_index(DiagSystemType::RUM); }

// own_ is separate from the base class's model and has to be refreshed here on each update, or the
// states and rows read through own_state and own_row would be out of date.
void ConfigDiagnosticLevelTwoRumScreen::update(GuiData data, int first) {
  ConfigDiagnosticLevelTwoScreen::update(data, first);
  own_.update_diagnostic_info(data);
}

// Only asks; the reset itself waits for button 1 under kResetModulesPopupTag in on_popup_answer.
void ConfigDiagnosticLevelTwoRumScreen::browse_enter() { confirm_reset_modules(); }

void ConfigDiagnosticLevelTwoRumScreen::on_popup_answer(int tag, int button) {
  if (tag == kResetModulesPopupTag && button == 1) _reset_modules();
}

void ConfigDiagnosticLevelTwoRumScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
}

// Tests the three active headers before anything else. A hit is used up here and returns item
// without reaching the base class; other presses, and calls without an event, go on to it.
int ConfigDiagnosticLevelTwoRumScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                    int button_index, EditResult* result) {
  if (event != nullptr) {
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    const auto header = [this](int column) { return layout().header_rects[static_cast<std::size_t>(column)]; };
    if (point_in_rect(x, y, header(kRumLoadColumn))) {
      // The page is left before the other window is shown; each branch that changes window keeps
      // this order.
      on_leave();
      show_window(kRumLoadCellWindow, -1, -1, 1, -1);
      return item;
    }
    if (point_in_rect(x, y, header(kRumAuxTypeColumn))) {
      on_leave();
      show_window(kRumAuxWindow, -1, -1, 1, -1);
      return item;
    }
    if (point_in_rect(x, y, header(kRumAuxValueColumn))) {
      // Steps to the next mode and wraps to 0 after the last. No data has changed, so the redraw
      // is what brings the new header and readings onto the screen.
      aux_value_mode_ = (aux_value_mode_ + 1) % kRumAuxValueModes;
      if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
      return item;
    }
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Returns false for the spacer, which an index out of range also yields, and leaves result alone
// then. A handled press sets result to 0.
bool ConfigDiagnosticLevelTwoRumScreen::process_bottom_value_press(int index, int& result) {
  const int id = get_bottom_value_id(index);
  if (id != kBottomLiftState && id != kBottomActiveCells) return false;
  on_leave();
  if (id == kBottomLiftState) {
    show_window(kRumLiftCalibrationWindow, 0, 0, 1, -1);
  } else {
    show_window(kRumLoadCellWindow, -1, -1, 1, -1);
  }
  result = 0;
  return true;
}

bool ConfigDiagnosticLevelTwoRumScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kDeviceStatusWindow;
  param1 = -1;
  param2 = kRumStatusSection;
  return true;
}

int ConfigDiagnosticLevelTwoRumScreen::get_bottom_value_count() { return kRumBottomCount; }

int ConfigDiagnosticLevelTwoRumScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kRumBottomCount ? kRumBottomIds[index] : kBottomSpacer;
}

// Accepts any location, including the negative one _location_of can give, and answers NONE outside
// the page or beyond the filled part of own_. Callers can therefore pass a location on before
// checking it.
DiagState ConfigDiagnosticLevelTwoRumScreen::own_state(int location, DiagSystemType type) const {
  if (location < 0 || location >= kLevelTwoLocations || location >= own_.loc_fill) return DiagState::NONE;
  return own_.cell(type, location);
}

// Returns -1 when the displayable has no filled location; callers check the row before using it as
// an index.
int ConfigDiagnosticLevelTwoRumScreen::own_row(int displayable) const {
  const int location = _location_of(displayable);
  if (location < 0 || location >= own_.loc_fill) return -1;
  return own_.location_rows[static_cast<std::size_t>(location)];
}

DiagState ConfigDiagnosticLevelTwoRumScreen::get_location_state(int displayable) {
  return own_state(_location_of(displayable), DiagSystemType::RUM);
}

DiagState ConfigDiagnosticLevelTwoRumScreen::cell_colour(int displayable, int column) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || column < 0 || column >= kRumLevelTwoColumns)
    return DiagState::NONE;
  return colours_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)];
}

// Goes over the whole grid, not just the lines in use, so a line that has dropped out of the list
// returns to READY instead of keeping its old colour.
void ConfigDiagnosticLevelTwoRumScreen::update_states() {
  column_states().fill(DiagState::READY);
  const GuiData data = update_data();
  for (int d = 0; d < kLevelTwoLocations; ++d) {
    auto& line = colours_[static_cast<std::size_t>(d)];
    line.fill(DiagState::READY);
    if (d >= displayable_count() || live() == nullptr || !data) continue;
    const int location = _location_of(d);
    const int row = own_row(d);
    if (location < 0 || !_is_valid_row(row)) continue;
    const auto& active = data->config().config.config().planter().row_active();
    // A row beyond the end of the configured list counts as inactive, just like one switched off,
    // and its whole line is DISABLED.
    if (row >= active.size() || !active.Get(row)) {
      line.fill(DiagState::DISABLED);
    } else {
      const DiagState load = own_state(location, DiagSystemType::LOAD_CELL);
      // Without a load cell state the cell stays READY. Otherwise the model's state is merged with
      // the live sensor flags, so either one can colour it.
      if (load != DiagState::NONE) {
        line[kRumLoadColumn] = merge_diag_state(
            load, load_flags_colour(live()->down_force.rows[static_cast<std::size_t>(row)].sensor_flags));
      }
      // Copied even when it is NONE; aux_text shows no cell in that case.
      const DiagState aux = own_state(location, DiagSystemType::AUX);
      line[kRumAuxTypeColumn] = aux;
      line[kRumAuxValueColumn] = aux;
    }
    if (d < first_shown() || d >= first_shown() + std::max(shown_count(), 1)) continue;
    for (int c = 0; c < kRumLevelTwoColumns; ++c) {
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      header = merge_diag_state(header, line[static_cast<std::size_t>(c)]);
    }
  }
}

// Needs live data and a valid row, both checked by get_value_text. Returns false for a blank cell;
// a placeholder such as "---" is a text of its own and returns true.
bool ConfigDiagnosticLevelTwoRumScreen::value_text(int column, int row, std::string& text) const {
  const std::size_t r = static_cast<std::size_t>(row);
  char buffer[48];
  switch (column) {
    case 0: {
      const DiagnosticReading& power = live()->diagnostics.row_unit[r];
      // An absent reading or one not above zero leaves the cell blank instead of showing 0 V.
      if (power.present == 0 || power.c <= 0.0f) return false;
      std::snprintf(buffer, sizeof buffer, "%.2f V", static_cast<double>(power.c) + 0.005);
      break;
    }
    case 1: {
      const RideQualityBlock& ride = live()->ride_quality;
      // The whole block or just this row can lack data; either way the cell shows dashes, so that
      // it isn't mistaken for 0%.
      if (ride.status == kQualityNoData || ride.rows[r].status == kQualityNoData) {
        text = "---";
        return true;
      }
      std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(static_cast<unsigned>(ride.rows[r].ride_quality)));
      break;
    }
    case 2: {
      // A module state outside the shown span blanks the cell, while a shown module without a
      // sensor reads "MISSING". The order matters, or hidden modules would be reported as missing
      // a sensor.
      if (!rum_shown(rum_module_state_to_diag_state(live()->system_info.rows[r].rum_state))) return false;
      const DownForceRowStatus& load = live()->down_force.rows[r];
      if ((load.sensor_flags & kLoadSensorPresent) == 0) {
        text = translate("MISSING");
        return true;
      }
      // The cast cuts off the fraction: 250 pounds is 113.4 kg and shows as "113 kg".
      if (units() == 1) {
        std::snprintf(buffer, sizeof buffer, "%d %s", static_cast<int>(load.average_load * kRumPoundsToKilograms),
                      "kg");
      } else {
        std::snprintf(buffer, sizeof buffer, "%d %s", static_cast<int>(load.average_load), "LBS");
      }
      break;
    }
    default:
      return false;
  }
  text = buffer;
  return true;
}

// Looks up auxiliary channel 0 of the location and formats its type or its reading. Text may be
// written even when the result is false, so the caller has to go by the result.
bool ConfigDiagnosticLevelTwoRumScreen::aux_text(int location, int column, std::string& text) const {
  const DiagState aux = own_state(location, DiagSystemType::AUX);
  if (aux == DiagState::NONE) return false;
  AuxChannelData data;
  data.diag = &own_;
  data.live = live();
  const GuiData gui = update_data();
  // data.config points into the configuration held through gui, so gui must stay in scope for as
  // long as data is used.
  if (gui) data.config = &gui->config().config.config();
  data.metric = units() == 1;
  AuxChannel channel;
  const bool has_channel = aux_channel(data, location, 0, &channel);
  if (column == kRumAuxTypeColumn) {
    text = format_aux_channel_type(channel.type);
    return has_channel;
  }
  // The type is still shown in these states, but a reading from a module that is missing, blocked
  // or updating is held back.
  if (aux == DiagState::MISSING || aux == DiagState::BLOCKED || aux == DiagState::UPDATING) return false;
  // The location own_.pdm_location may show a reading without a channel entry; elsewhere no
  // channel means no reading.
  if (!has_channel && location != own_.pdm_location) return false;
  text = format_aux_channel_value(aux_value_mode_, channel, aux_reading_sources(data, channel.row));
  return true;
}

bool ConfigDiagnosticLevelTwoRumScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                       DiagState* state) {
  // Unlike on the load sensor page, the text is set even on failure: a caller that ignores a false
  // result finds "?".
  if (text != nullptr) *text = "?";
  if (column < 0 || column >= kRumLevelTwoColumns || sub_line < 0 || sub_line >= get_sub_line_count() ||
      live() == nullptr) {
    return false;
  }
  const int location = _location_of(displayable);
  const DiagState rum = own_state(location, DiagSystemType::RUM);
  // A blocked or updating module blanks its whole line, auxiliary cells included, whatever state
  // the auxiliary channel has.
  if (location < 0 || rum == DiagState::NONE || rum == DiagState::BLOCKED || rum == DiagState::UPDATING) return false;
  const int row = own_row(displayable);
  if (!_is_valid_row(row) || row < 0) return false;
  // Collected in a local first, so that text half made by a failing helper does not replace the
  // "?".
  std::string shown;
  const bool has_cell = column == kRumAuxTypeColumn || column == kRumAuxValueColumn ? aux_text(location, column, shown)
                                                                                    : value_text(column, row, shown);
  if (!has_cell) return false;
  if (text != nullptr) *text = shown;
  if (state != nullptr) *state = cell_colour(displayable, column);
  return true;
}

bool ConfigDiagnosticLevelTwoRumScreen::get_column_header(int column, std::string& text) {
  // Covers columns 0 to 3 only; the auxiliary value column, 4, is handled apart because its header
  // changes with the mode.
  static const char* const kHeaders[] = {"RUM\nVoltage", "Good\nRide", "Load\nCell", "AUX\nType"};
  // Indexed by aux_value_mode_, the same number that format_aux_channel_value gets, so the order
  // here must match the modes there and a new mode needs an entry.
  static const char* const kAuxHeaders[] = {"AUX Scaled 1\n(CHANGE)", "AUX Scaled 2\n(CHANGE)", "AUX Volts\n(CHANGE)",
                                            "AUX Fraction\n(CHANGE)", "AUX Counts\n(CHANGE)"};
  if (column == kRumAuxValueColumn) {
    text = aux_value_mode_ >= 0 && aux_value_mode_ < kRumAuxValueModes ? translate(kAuxHeaders[aux_value_mode_])
                                                                       : translate("AUX Scaled\n(CHANGE)");
    return true;
  }
  text = column >= 0 && column < kRumAuxValueColumn ? translate(kHeaders[column]) : "?";
  return true;
}

}  // namespace Gui
