/*
 * Shows belt drive values per planter row, colours them from active alerts and finds the log entry
 * behind a pressed cell. update_states() works out the colours in advance and merges those of the
 * visible lines into the column headers; get_value_text() later pairs a stored colour with a
 * freshly formatted value. Values are looked up by planter row but alerts by module number, so
 * methods translate a listed location into one or both. Seed counts seen while drawing are
 * reported to count_reset_, which draw() brackets with a start and a done call.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_vellox_screen.h"

#include <gdk/gdk.h>

#include <cstdio>

#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

constexpr int kVelloxBottomIds[] = {kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                    kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};
constexpr int kVelloxBottomCount = static_cast<int>(sizeof kVelloxBottomIds / sizeof kVelloxBottomIds[0]);
// The highest module number accepted; vellox_module() lets 0 to 54 through, which also keeps a
// negative "no module" out of the event lookups.
constexpr int kVelloxLastModule = 54;
constexpr int kVelloxSeedColumn = 6;
constexpr int kVelloxSeedLogSystem = 12;
constexpr int kVelloxSeedLogSlot = 1;
// Tried for a press in any column, before the column's own list; it plays no part in the colours.
constexpr int32_t kVelloxBeltEvent = 1201;
// By column, the alerts that turn it yellow; the press targets try the
// stability, supply and current lists in this order.
constexpr int32_t kVelloxBeltEvents[] = {1236, 1240, 1238, 1237, 1241};
constexpr int32_t kVelloxSupplyEvents[] = {1234, 1233};
constexpr int32_t kVelloxCurrentEvents[] = {1235, 1239};
// The columns that a stability alert turns yellow. Column 4 is also coloured by the current
// alerts, so either list is enough there.
constexpr int kVelloxBeltColumns[] = {0, 2, 4, 5};

bool vellox_module(int module) { return module >= 0 && module <= kVelloxLastModule; }

// The caller passes the length of the list, written as 5 or 2 at the calls here and to
// first_active(); a code added to a list is not looked at until those numbers follow.
bool vellox_any(const RowEventFlags& events, const int32_t* codes, int count, int module) {
  for (int k = 0; k < count; ++k) {
    if (row_event_active(events, codes[k], module, -1)) return true;
  }
  return false;
}

}  // namespace

ConfigDiagnosticLevelTwoRaveltScreen::ConfigDiagnosticLevelTwoRaveltScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // Gives cell_colour() a defined answer before the first update_states().
  for (auto& line : colours_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoRaveltScreen::get_system_type() const { return diag_type_index(DiagSystemType::VELLOX); }

void ConfigDiagnosticLevelTwoRaveltScreen::browse_enter() {
  // This page's leaving work is done before the other window is shown.
  on_leave();
  show_window(kVelloxHealthCheckWindow, -1, -1, 1, -1);
}

void ConfigDiagnosticLevelTwoRaveltScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Health\nChecks", nullptr});
}

int ConfigDiagnosticLevelTwoRaveltScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                       int button_index, EditResult* result) {
  // A press without an event has no position and goes straight to the base class. The seed header
  // is tested first, so the base never sees a press on it.
  if (event != nullptr &&
      point_in_rect(static_cast<int>(event->x), static_cast<int>(event->y), layout().header_rects[kVelloxSeedColumn])) {
    reset_seed_counts();
    return item;
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

DiagState ConfigDiagnosticLevelTwoRaveltScreen::get_location_state(int displayable) {
  const int location = _location_of(displayable);
  // A line with no location behind it yields NONE, which get_value_text() treats as having no
  // value.
  if (location < 0) return DiagState::NONE;
  return diag()
      ->system_location_states[static_cast<std::size_t>(get_system_type())][static_cast<std::size_t>(location)];
}

// Out-of-range lines and columns give NONE, so callers need not check their indexes against the
// colour table.
DiagState ConfigDiagnosticLevelTwoRaveltScreen::cell_colour(int displayable, int column) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || column < 0 || column >= kVelloxLevelTwoColumns)
    return DiagState::NONE;
  return colours_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)];
}

// Rebuilds the whole colour table on each call, so a cleared alert loses its yellow without
// separate bookkeeping.
void ConfigDiagnosticLevelTwoRaveltScreen::update_states() {
  column_states().fill(DiagState::READY);
  for (int d = 0; d < kLevelTwoLocations; ++d) {
    auto& line = colours_[static_cast<std::size_t>(d)];
    line.fill(DiagState::READY);
    // Lines past the end of the list, or without live data, keep the READY just written, so no
    // colour from a longer list survives.
    if (d >= displayable_count() || live() == nullptr) continue;
    const int module = _module_of(d);
    if (vellox_module(module)) {
      const RowEventFlags& events = live()->srm_events;
      if (vellox_any(events, kVelloxBeltEvents, 5, module)) {
        for (const int c : kVelloxBeltColumns) line[static_cast<std::size_t>(c)] = DiagState::PROBLEM;
      }
      if (vellox_any(events, kVelloxSupplyEvents, 2, module)) line[3] = DiagState::PROBLEM;
      // Only ever sets PROBLEM, so it cannot undo what the stability alerts gave column 4 above.
      if (vellox_any(events, kVelloxCurrentEvents, 2, module)) line[4] = DiagState::PROBLEM;
    }
    if (d < first_shown() || d >= first_shown() + std::max(shown_count(), 1)) continue;
    for (int c = 0; c < kVelloxLevelTwoColumns; ++c) {
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      header = merge_diag_state(header, line[static_cast<std::size_t>(c)]);
    }
  }
}

// Relies on get_value_text() having checked the live data, the row and the column. The result is
// false only when a seed count is not available.
bool ConfigDiagnosticLevelTwoRaveltScreen::value_text(int column, int row, int module, std::string& text) {
  const std::size_t r = static_cast<std::size_t>(row);
  const VelloxRow& belt = live()->vellox_status.rows[r];
  const DiagnosticReading& drive = live()->diagnostics.vellox[r];
  char buffer[32];
  switch (column) {
    case 0:
      std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(belt.actual_speed));
      break;
    case 1:
      std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(belt.commanded_speed));
      break;
    case 2:
      // The fraction is scaled to percent and the cast drops the decimals, so 0.876 reads "87%".
      std::snprintf(buffer, sizeof buffer, "%u%%", static_cast<unsigned>(belt.stability * 100.0f));
      break;
    case 3:
      std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(drive.a + 0.005f));
      break;
    case 4:
      std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(drive.c + 0.005f));
      break;
    case 5:
      std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(belt.duty_cycle_pct));
      break;
    default:
      // With columns limited to 0 to 6 by the caller, this is the seed column.
      return seed_count_text_of(row, module, text);
  }
  text = buffer;
  return true;
}

bool ConfigDiagnosticLevelTwoRaveltScreen::seed_count_text_of(int row, int module, std::string& text) {
  const GuiData data = update_data();
  // The order matters: the pointers and the row are checked before the row is used as an index. A
  // count is shown only if this system is the row's seed sensor source and the module reports
  // counts, so a row counted by another system stays empty here.
  if (!data || diag() == nullptr || !_is_valid_row(row) || !vellox_module(module) ||
      diag()->row_seed_sensor_source[static_cast<std::size_t>(row)] != get_system_type() ||
      !module_reports_seed_counts(*data, module)) {
    return false;
  }
  const uint32_t count = row_seed_count(*live(), row);
  // Tells the reset helper which count is being displayed, between the start and done calls made
  // in draw().
  count_reset_.shown(count);
  text = seed_count_text(count);
  return true;
}

bool ConfigDiagnosticLevelTwoRaveltScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                          DiagState* state) {
  if (sub_line < 0 || sub_line >= get_sub_line_count() || column < 0 || column >= kVelloxLevelTwoColumns ||
      live() == nullptr) {
    return false;
  }
  const DiagState location = get_location_state(displayable);
  // In these states the location has no current readings to show, so the cell stays empty rather
  // than repeating old figures.
  if (location == DiagState::MISSING || location == DiagState::BLOCKED || location == DiagState::UPDATING ||
      location == DiagState::NONE) {
    return false;
  }
  // Every value is read by planter row: a location without one has none.
  const int row = _row_of(displayable);
  if (row < 0 || row >= kLevelTwoRows) return false;
  std::string shown;
  // Formatted even if the caller wants only the colour, because this is what decides whether the
  // cell has a value at all.
  if (!value_text(column, row, _module_of(displayable), shown)) return false;
  if (text != nullptr) *text = shown;
  if (state != nullptr) *state = cell_colour(displayable, column);
  return true;
}

bool ConfigDiagnosticLevelTwoRaveltScreen::get_column_header(int column, std::string& text) {
  static const char* const kHeaders[] = {"Actual\nFPS",   "Cmd\nFPS",    "Stability",
                                         "Supply\nVolts", "Drive\nAmps", "Duty\nCycle"};
  // Handled ahead of the table, which has entries for columns 0 to 5 only; other columns get "?".
  if (column == kVelloxSeedColumn) {
    // The heading offers the reset as soon as one valid row has its seeds counted by this system,
    // even if that row is scrolled out of view.
    const bool counted = diag() != nullptr && live() != nullptr &&
                         any_row_counted(*diag(), *live(), get_system_type(),
                                         [this](int row) { return row >= 0 && _is_valid_row(row); });
    text = translate(counted ? "Seeds\n(RESET)" : "Seed\nCount");
    return true;
  }
  text = column >= 0 && column < kVelloxSeedColumn ? translate(kHeaders[column]) : "?";
  return true;
}

// The base class draws the cells and thereby reports their counts, so it has to run between the
// two calls.
void ConfigDiagnosticLevelTwoRaveltScreen::draw(cairo_t* cr) {
  count_reset_.drawing_started();
  ConfigDiagnosticLevelTwoScreen::draw(cr);
  count_reset_.drawing_done();
}

int ConfigDiagnosticLevelTwoRaveltScreen::get_bottom_value_count() { return kVelloxBottomCount; }

int ConfigDiagnosticLevelTwoRaveltScreen::get_bottom_value_id(int index) {
  // An index outside the list gives a spacer rather than reading past the array.
  return index >= 0 && index < kVelloxBottomCount ? kVelloxBottomIds[index] : kBottomSpacer;
}

// List order is priority: if the filter succeeds for both 1240 and 1238, the stability list yields
// 1240, which stands earlier. The output arguments carry the match when the result is true.
bool ConfigDiagnosticLevelTwoRaveltScreen::first_active(int& system_id, int& code, int& component_index,
                                                        const int32_t* codes, int count, int module) const {
  for (int k = 0; k < count; ++k) {
    if (_event_filter_for_code(system_id, code, component_index, codes[k], module, -1)) return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoRaveltScreen::get_event_filter(int& system_id, int& component_or_event,
                                                            int& component_index, int displayable, int, int column) {
  const int row = _row_of(displayable);
  if (row < 0 || row >= kLevelTwoRows || live() == nullptr) return false;
  // Alerts are filed under the module number, so the planter row is translated first; a row
  // without an accepted module has nothing to open.
  const int module = live()->system_info.row_srm[static_cast<std::size_t>(row)];
  if (!vellox_module(module)) return false;
  int& system = system_id;
  int& code = component_or_event;
  // A module-level match wins over the belt event, and both win over the column's own list, so the
  // same entry can open from different columns.
  if (_event_filter_for_module(system, code, component_index, module) ||
      _event_filter_for_code(system, code, component_index, kVelloxBeltEvent, module, -1)) {
    return true;
  }
  switch (column) {
    case 2:
      return first_active(system, code, component_index, kVelloxBeltEvents, 5, module);
    case 3:
      return first_active(system, code, component_index, kVelloxSupplyEvents, 2, module);
    case 4:
      return first_active(system, code, component_index, kVelloxCurrentEvents, 2, module);
    // Needs no active alert: the log opens on a fixed system and slot, with the module packed into
    // the component index. The cast to uint8_t loses nothing, since the module is at most 54.
    case kVelloxSeedColumn: {
      const GuiData data = update_data();
      if (!data) return false;
      system = kVelloxSeedLogSystem;
      code = kVelloxSeedLogSlot;
      component_index = syslog_event_code_flags(data->config().config, static_cast<uint8_t>(module), -1, -1);
      return true;
    }
    // Columns 0, 1 and 5 have no list of their own and open something only through the two checks
    // above.
    default:
      return false;
  }
}

}  // namespace Gui
