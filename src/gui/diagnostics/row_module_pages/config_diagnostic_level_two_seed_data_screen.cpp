/*
 * Fills a table page with the seed source, sensor, population, singulation, SRI and seed count of
 * a planter row, and works out the state shown behind each cell and heading. update_states()
 * derives the cell states from the diagnostic model and the live data, then merges them into the
 * column states. get_value_text() decides whether a cell has anything to show, has value() format
 * it, and returns the state update_states() stored, so states are as fresh as the last
 * update_states() call. draw() brackets the base drawing with count_reset_, which value() feeds
 * with the counts it formats.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_seed_data_screen.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/sound_settings.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

// The order here is the display index that get_bottom_value_id() receives.
constexpr int kSeedDataBottomIds[] = {kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                      kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};
constexpr int kSeedDataBottomCount = static_cast<int>(sizeof kSeedDataBottomIds / sizeof kSeedDataBottomIds[0]);
constexpr int kSeedDataActualColumn = 2;
constexpr int kSeedDataCountColumn = 6;
constexpr int kSeedDataRowsPerConnector = 16;
// Highest module number accepted, inclusive: 54 passes, 55 is refused.
constexpr int kSeedDataLastModule = 54;
constexpr int kSeedDataSensorLostEvent = 1201;
// Either status makes value() print dashes for singulation and SRI; only status 0 can also lead to
// "Unstable".
constexpr uint8_t kSingulationNoFigures = 0;
constexpr uint8_t kSingulationNoFiguresToo = 13;

std::string seed_data_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Compares the numeric value, so it depends on the order of the DiagState enumerators: 5 to 8
// inclusive count as reporting.
bool seed_data_reporting(DiagState state) {
  const auto v = static_cast<int32_t>(state);
  return v >= 5 && v <= 8;
}

}  // namespace

// Two ports share a number and parity picks the letter: port 0 gives 0 / 2 + 1 = 1 and 'A', "TK
// 1A"; port 3 gives 3 / 2 + 1 = 2 and 'B', "TK 2B". A port outside 0..3 gets the translated
// general name.
std::string seed_source_connector_text(int port) {
  if (port < 0 || port > 3) return seed_data_tr("Tessik Conn");
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "TK %d%c", port / 2 + 1, port % 2 == 0 ? 'A' : 'B');
  return buffer;
}

// The member initialiser leaves the states at the enumerator with value 0; filling with READY
// gives reads made before the first update_states() a defined neutral state.
ConfigDiagnosticLevelTwoSeedDataScreen::ConfigDiagnosticLevelTwoSeedDataScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  for (auto& line : cell_states_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoSeedDataScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::SEED_DATA);
}

int ConfigDiagnosticLevelTwoSeedDataScreen::get_bottom_value_count() { return kSeedDataBottomCount; }

// An index outside the table yields a spacer instead of reading past the array.
int ConfigDiagnosticLevelTwoSeedDataScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kSeedDataBottomCount ? kSeedDataBottomIds[index] : kBottomSpacer;
}

DiagState ConfigDiagnosticLevelTwoSeedDataScreen::get_location_state(int displayable) {
  return _location_of(displayable) < 0 ? DiagState::PROBLEM : _location_state(displayable);
}

bool ConfigDiagnosticLevelTwoSeedDataScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kSeedDataStatusWindow;
  param1 = -1;
  param2 = -1;
  return true;
}

// The result is either kSeedSourceNone or a system type index, which is why callers compare it
// with diag_type_index(). No model or a row out of range counts as no source, and communicating()
// then answers false.
int ConfigDiagnosticLevelTwoSeedDataScreen::seed_kind(int row) const {
  if (diag() == nullptr || row < 0 || row >= kLevelTwoRows) return kSeedSourceNone;
  return diag()->row_seed_sensor_source[static_cast<std::size_t>(row)];
}

// Sixteen rows share one slot: rows 0 to 15 use slot 0, row 37 uses 37 / 16 = slot 2. Negative
// rows must be refused first, because integer division would turn -5 into slot 0.
bool ConfigDiagnosticLevelTwoSeedDataScreen::connector_detected(int row) const {
  if (live() == nullptr || row < 0) return false;
  const auto group = static_cast<std::size_t>(row / kSeedDataRowsPerConnector);
  return group < live()->system_info.tk_slots.size() &&
         live()->system_info.tk_slots[group].periph_state == kPeriphStateActive;
}

// Gates every column except the source name. A VELLOX row needs both its own cell and the SRM cell
// of the same location to report. A connector row has no per-location state to consult here, so
// the slot's peripheral state decides. Any other source, including none, counts as silent.
bool ConfigDiagnosticLevelTwoSeedDataScreen::communicating(int displayable, int row) const {
  const int location = _location_of(displayable);
  if (location < 0 || diag() == nullptr) return false;
  switch (seed_kind(row)) {
    case diag_type_index(DiagSystemType::VELLOX):
      return seed_data_reporting(diag()->cell(DiagSystemType::VELLOX, location)) &&
             seed_data_reporting(diag()->cell(DiagSystemType::SRM, location));
    case diag_type_index(DiagSystemType::TESSIK_CONNECTOR):
      return connector_detected(row);
    case diag_type_index(DiagSystemType::SRM):
      return seed_data_reporting(diag()->cell(DiagSystemType::SRM, location));
    default:
      return false;
  }
}

// Without GUI data a row counts as active, so rows are not greyed out merely because the
// configuration is absent. With data, a row beyond the end of the configured list is inactive; the
// size test must stay ahead of the indexed read.
bool ConfigDiagnosticLevelTwoSeedDataScreen::row_active(int row) const {
  const GuiData data = update_data();
  if (!data) return true;
  const auto& planter = data->config().config.config().planter();
  return row >= 0 && row < planter.row_active_size() && planter.row_active(row);
}

// Precondition: live() and diag() are non-null and row lies within the row tables.
// get_value_text() checks this before calling; nothing is checked again here.
std::string ConfigDiagnosticLevelTwoSeedDataScreen::value(int row, int column) const {
  std::string text;
  const SingulationBlock& singulation = live()->singulation;
  const bool no_figures = singulation.status == kSingulationNoFigures || singulation.status == kSingulationNoFiguresToo;
  char buffer[32];
  switch (column) {
    case 0: {
      const int kind = seed_kind(row);
      if (kind == diag_type_index(DiagSystemType::TESSIK_CONNECTOR))
        return seed_source_connector_text(diag()->row_connector_halves[static_cast<std::size_t>(row)]);
      // The GString belongs to this block; its characters are copied into text before it is freed.
      GString* label = g_string_new(nullptr);
      get_system_label(label, kind, *diag(), true);
      text = label->str;
      g_string_free(label, TRUE);
      return text;
    }
    case 1:
      _format_seed_sensor(text, row);
      return text;
    case 2:
      _format_row_population(text, row);
      return text;
    case 3:
      _format_row_product_rate(text, row, -1);
      return text;
    case 4:
      // Must precede the dash test: status 0 also sets no_figures, so in the other order
      // "Unstable" could not appear.
      if (singulation.status == kSingulationNoFigures && singulation.sri_suppressed != 0)
        return seed_data_tr("Unstable");
      if (no_figures) return "--";
      std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(singulation.rows[row].singulation));
      return buffer;
    case 5:
      if (no_figures) return "--";
      std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(singulation.rows[row].sri));
      return buffer;
    default: {
      // Formatting the count also reports it to count_reset_, so this branch has a side effect and
      // should run only when the text is really wanted.
      const uint32_t count = row_seed_count(*live(), row);
      count_reset_.shown(count);
      return seed_count_text(count);
    }
  }
}

// False means the cell has nothing to show. The conditions tighten by column: the source needs
// only a known kind, the sensor needs a communicating row, and the figures from column 2 on also
// need a location that is neither MISSING nor UPDATING. A silent row therefore still names its
// source.
bool ConfigDiagnosticLevelTwoSeedDataScreen::get_value_text(int displayable, int sub_line, int column,
                                                            std::string* text, DiagState* state) {
  if (column < 0 || column >= kSeedDataPageColumns || sub_line < 0 || sub_line >= get_sub_line_count()) return false;
  if (live() == nullptr || diag() == nullptr || _location_of(displayable) < 0) return false;
  const int row = _row_of(displayable);
  if (!_is_valid_row(row) || row >= kLevelTwoRows) return false;
  const DiagState seed = _location_state(displayable);
  if (seed == DiagState::NONE) return false;
  const bool talking = communicating(displayable, row);
  if (column == 0 && seed_kind(row) == kSeedSourceNone) return false;
  if (column == 1 && !talking) return false;
  if (column >= 2 && (!talking || seed == DiagState::MISSING || seed == DiagState::UPDATING)) return false;
  // Skipped when the caller wants only the state, which also keeps such a query from registering a
  // seed count.
  if (text != nullptr) *text = value(row, column);
  // The state table covers kLevelTwoLocations lines; a displayable beyond it is reported as READY
  // rather than indexed.
  if (state != nullptr) {
    *state = displayable < kLevelTwoLocations
                 ? cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)]
                 : DiagState::READY;
  }
  return true;
}

// Returning false leaves the cell without tank colours. That happens for other columns, for other
// drive types, without GUI data, and when _only_commanded_tank() gives a negative tank.
bool ConfigDiagnosticLevelTwoSeedDataScreen::get_value_colors(int displayable, int, int column, RgbColor* fill,
                                                              RgbColor* text) {
  const GuiData data = update_data();
  if (column != kSeedDataActualColumn || !data ||
      !veltrin::config::is_kprism_or_wprism_drive(data->config().config.config()))
    return false;
  const int tank = _only_commanded_tank(_row_of(displayable));
  return tank >= 0 && _use_tank_colours(tank, fill, text);
}

// The table holds six headings, columns 0 to 5. The count column is handled apart because its
// wording depends on whether a row has counted, and it offers the reset only then. Other columns
// get "?".
bool ConfigDiagnosticLevelTwoSeedDataScreen::get_column_header(int column, std::string& text) {
  static constexpr const char* kHeaders[] = {"Source", "Seed\nSensor", "Pop\nActual", "Pop\nCmd", "Singulation", "SRI"};
  if (column >= 0 && column < kSeedDataCountColumn) {
    text = seed_data_tr(kHeaders[column]);
  } else if (column == kSeedDataCountColumn) {
    const bool counted =
        diag() != nullptr && live() != nullptr &&
        any_row_counted(*diag(), *live(), get_system_type(), [this](int r) { return _is_valid_row(r); });
    text = seed_data_tr(counted ? "Seeds\n(RESET)" : "Seed\nCount");
  } else {
    text = "?";
  }
  return true;
}

// Returns true once a filter has been set up for the row's module. Connector rows and rows without
// a source get none, and neither do inactive rows.
bool ConfigDiagnosticLevelTwoSeedDataScreen::get_event_filter(int& system_id, int& component_or_event,
                                                              int& component_index, int displayable, int, int) {
  const int row = _row_of(displayable);
  if (live() == nullptr || row < 0 || row >= kLevelTwoRows || !row_active(row)) return false;
  const int module = live()->system_info.row_srm[static_cast<std::size_t>(row)];
  const int kind = seed_kind(row);
  if (module > kSeedDataLastModule) return false;
  if (kind == diag_type_index(DiagSystemType::VELLOX)) {
    // The short circuit matters: the sensor-lost code is tried only if the module filter found
    // nothing, so it cannot overwrite a match.
    return _event_filter_for_module(system_id, component_or_event, component_index, module) ||
           _event_filter_for_code(system_id, component_or_event, component_index, kSeedDataSensorLostEvent, module, -1);
  }
  return kind == diag_type_index(DiagSystemType::SRM) &&
         _event_filter_for_module(system_id, component_or_event, component_index, module);
}

void ConfigDiagnosticLevelTwoSeedDataScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
}

void ConfigDiagnosticLevelTwoSeedDataScreen::browse_enter() { confirm_reset_modules(); }

// Completes what browse_enter() began. Both the tag and button 1 must match; any other answer
// leaves the modules alone.
void ConfigDiagnosticLevelTwoSeedDataScreen::on_popup_answer(int tag, int button) {
  if (tag == kResetModulesPopupTag && button == 1) _reset_modules();
}

// A tap on the seed count heading is consumed here with a key sound and a reset. Everything else,
// including a call without an event, goes to the base class.
int ConfigDiagnosticLevelTwoSeedDataScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                         int button_index, EditResult* result) {
  if (item == 0 && event != nullptr &&
      point_in_rect(static_cast<int>(event->x), static_cast<int>(event->y),
                    layout().header_rects[kSeedDataCountColumn])) {
    ThreadComm::sound_play_keypress();
    reset_seed_counts();
    return item;
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Works in two passes: cells first, then headings merged from them. Everything starts at READY, so
// a state from an earlier update cannot linger, and without live data or a model the page stays
// READY.
void ConfigDiagnosticLevelTwoSeedDataScreen::update_states() {
  column_states().fill(DiagState::READY);
  for (auto& line : cell_states_) line.fill(DiagState::READY);
  if (live() == nullptr || diag() == nullptr) return;
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    auto& cells = cell_states_[static_cast<std::size_t>(d)];
    const int location = _location_of(d);
    const int row = _row_of(d);
    // Skipped lines keep the READY set above and still take part in the heading merge.
    if (location < 0 || row < 0 || row >= kLevelTwoRows || !_is_valid_row(row)) continue;
    if (!row_active(row)) {
      cells.fill(DiagState::DISABLED);
      continue;
    }
    const int kind = seed_kind(row);
    bool ok = false;
    if (kind == diag_type_index(DiagSystemType::VELLOX) || kind == diag_type_index(DiagSystemType::SRM)) {
      const DiagState s = diag()->cell(static_cast<DiagSystemType>(kind), location);
      // Stricter than communicating(): only READY and UNEXPECTED pass, and only the source's own
      // cell is examined.
      ok = s == DiagState::READY || s == DiagState::UNEXPECTED;
    } else if (kind == diag_type_index(DiagSystemType::TESSIK_CONNECTOR)) {
      ok = connector_detected(row);
    }
    if (!ok) {
      // A failing source is flagged on the source cell alone; the continue leaves the sensor and
      // count cells at READY.
      cells[0] = DiagState::BLOCKED;
      continue;
    }
    cells[1] = _location_state(d);
    cells[kSeedDataCountColumn] = _location_state(d);
  }
  // Starts at first_shown(), so lines scrolled off above do not colour the headings.
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    for (int c = 0; c < kSeedDataPageColumns; ++c) {
      const DiagState cell = cell_states_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)];
      const auto v = static_cast<int32_t>(cell);
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      // Values 1 to 9 are merged. Any other value replaces what the heading had gathered so far
      // with MISSING, and later lines merge onto that.
      header = v >= 1 && v <= 9 ? merge_diag_state(header, cell) : DiagState::MISSING;
    }
  }
}

// The base drawing must stay between the two calls, so that counts passed to shown() while cells
// are formatted belong to this drawing and drawing_done() comes after the last of them.
void ConfigDiagnosticLevelTwoSeedDataScreen::draw(cairo_t* cr) {
  count_reset_.drawing_started();
  ConfigDiagnosticLevelTwoScreen::draw(cr);
  count_reset_.drawing_done();
}

}  // namespace Gui
