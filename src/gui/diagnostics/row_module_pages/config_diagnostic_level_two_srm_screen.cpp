/*
 * Fills a table page with a row module's supply voltage, bus error percentages, ride quality,
 * speed source, seed sensor and seed count. value_module() is the common gate: get_value_text()
 * and update_states() both use it to turn a displayable into a module index or skip it.
 * update_states() stores the cell states that get_value_text() later returns and merges them into
 * the column states. Taps on three headings are handled in apply_choice(), which opens two other
 * pages or resets the counts. draw() brackets the base drawing with count_reset_, fed by
 * seed_count().
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_srm_screen.h"

#include <gdk/gdk.h>

#include <cstdio>

#include "SystemLog.pb.h"
#include "config_manager/sound_settings.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

// Highest module index, inclusive; the range checks accept 0 to 54.
constexpr int kSrmLastModule = 54;
constexpr int kSrmTestStandMode = 4;
// Positions of the supply and the two bus error figures within a module's srm_status row.
constexpr int kSrmSupplyByte = 0;
constexpr int kSrmPlanterBusByte = 1;
constexpr int kSrmRowBusByte = 2;
// Named because these columns are also matched outside the text switch, in the heading taps, the
// event filter or the state update.
constexpr int kSrmSpeedColumn = 4;
constexpr int kSrmSensorColumn = 5;
constexpr int kSrmCountColumn = 6;

std::string srm_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

std::string srm_percent(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d%%", value);
  return buffer;
}

}  // namespace

// Codes 0 to 8 have names; a larger one is shown as its number, so 9 gives "9". The parameter is
// unsigned, so the single upper bound is enough before indexing.
std::string srm_speed_source_name(unsigned source) {
  static constexpr const char* kNames[] = {"none", "gps", "radar", "gps?", "radar?", "wheel", "sim", "accel", "lnm"};
  if (source < sizeof kNames / sizeof kNames[0]) return srm_tr(kNames[source]);
  return std::to_string(source);
}

// Replaces the value-initialised states, so that a cell read before the first update_states()
// shows READY.
ConfigDiagnosticLevelTwoSrmScreen::ConfigDiagnosticLevelTwoSrmScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  for (auto& line : cell_states_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoSrmScreen::get_system_type() const { return diag_type_index(DiagSystemType::SRM); }

// Without live data the answer is false, and the sensor column then follows the ordinary per-row
// path.
bool ConfigDiagnosticLevelTwoSrmScreen::test_stand() const {
  return live() != nullptr && live()->system_info.system_mode == kSrmTestStandMode;
}

bool ConfigDiagnosticLevelTwoSrmScreen::valid_row(int row) const { return _is_valid_row(row); }

// Gives a system type index or kSeedSourceNone. A result of SRM or VELLOX therefore implies that
// diag() is non-null, which update_states() relies on.
int ConfigDiagnosticLevelTwoSrmScreen::seed_kind(int row) const {
  if (diag() == nullptr || row < 0 || row >= kLevelTwoRows) return kSeedSourceNone;
  return diag()->row_seed_sensor_source[static_cast<std::size_t>(row)];
}

// The range test comes before the lookup, so module_reports_seed_counts() sees only 0 to 54, and
// only with GUI data present.
bool ConfigDiagnosticLevelTwoSrmScreen::counts_seeds(int module) const {
  const GuiData data = update_data();
  return data && module >= 0 && module <= kSrmLastModule && module_reports_seed_counts(*data, module);
}

// Returns -1 when the line has no readings to show: no live data, no location, a state of NONE,
// MISSING, BLOCKED or UPDATING, or a module out of range. A result of 0 or more guarantees that
// live() is non-null and that the index is at most 54; callers depend on both without checking
// again.
int ConfigDiagnosticLevelTwoSrmScreen::value_module(int displayable) const {
  if (live() == nullptr || _location_of(displayable) < 0) return -1;
  const DiagState state = _location_state(displayable);
  if (state == DiagState::NONE || state == DiagState::MISSING || state == DiagState::BLOCKED ||
      state == DiagState::UPDATING)
    return -1;
  const int module = _module_of(displayable);
  return module >= 0 && module <= kSrmLastModule ? module : -1;
}

// Needs live data. Besides formatting, it reports the count to count_reset_, so it should run only
// for a cell whose text is wanted.
std::string ConfigDiagnosticLevelTwoSrmScreen::seed_count(int row) const {
  const uint32_t count = row_seed_count(*live(), row);
  count_reset_.shown(count);
  return seed_count_text(count);
}

// Supply and bus errors belong to the module and need no valid row. Ride quality and speed source
// need one, and the seed columns also need a row fed by an SRM or VELLOX source, except for the
// sensor on a test stand.
bool ConfigDiagnosticLevelTwoSrmScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                       DiagState* state) {
  if (column < 0 || column >= kSrmPageColumns || sub_line < 0 || sub_line >= get_sub_line_count()) return false;
  const int module = value_module(displayable);
  if (module < 0) return false;
  const int row = _row_of(displayable);
  const bool row_ok = valid_row(row);
  const int kind = seed_kind(row);
  const bool seed_row =
      row_ok && (kind == diag_type_index(DiagSystemType::SRM) || kind == diag_type_index(DiagSystemType::VELLOX));
  const auto& link = live()->srm_status.rows[static_cast<std::size_t>(module)];
  std::string value;
  switch (column) {
    case 0: {
      char buffer[16];
      // The byte holds tenths: 126 becomes 126 / 10.0 = 12.6. An integer divisor would lose the
      // decimal.
      std::snprintf(buffer, sizeof buffer, "%.1f", link[kSrmSupplyByte] / 10.0);
      value = buffer;
      break;
    }
    case 1:
      value = srm_percent(link[kSrmPlanterBusByte]);
      break;
    case 2:
      value = srm_percent(link[kSrmRowBusByte]);
      break;
    case 3: {
      if (!row_ok) return false;
      const RideQualityBlock& ride = live()->ride_quality;
      // The row bound is tested before the row is read. When the figure is missing, the cell still
      // counts as present and shows dashes, unlike an invalid row, which returns false.
      const bool valid = ride.status != 0 && row < kQualityRows && ride.rows[row].status != 0;
      value = valid ? srm_percent(static_cast<int>(static_cast<unsigned>(ride.rows[row].ride_quality))) : "---";
      break;
    }
    case kSrmSpeedColumn:
      if (!row_ok) return false;
      value = srm_speed_source_name(live()->srm_status.speed_source[static_cast<std::size_t>(module)]);
      break;
    case kSrmSensorColumn:
      // In test stand mode the sensor cell shows a fixed label, without asking for a valid row or
      // seed source.
      if (test_stand()) {
        value = srm_tr("CXUltra");
      } else {
        if (!seed_row) return false;
        _format_seed_sensor(value, row);
      }
      break;
    default:
      if (!seed_row || !counts_seeds(module)) return false;
      // A query for the state alone must not register a count, so the text is built only on
      // request.
      if (text != nullptr) value = seed_count(row);
      break;
  }
  if (text != nullptr) *text = value;
  // Displayables outside the state table get READY instead of an out-of-range read.
  if (state != nullptr) {
    *state = displayable >= 0 && displayable < kLevelTwoLocations
                 ? cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)]
                 : DiagState::READY;
  }
  return true;
}

bool ConfigDiagnosticLevelTwoSrmScreen::get_column_header(int column, std::string& text) {
  static constexpr const char* kHeaders[] = {"Supply\nVolts", "Planter\nCAN errs", "Row CAN\nerrors",
                                             "Good\nRide",    "Speed\nSource",     "Seed\nSensor"};
  if (column >= 0 && column < kSrmCountColumn) {
    text = srm_tr(kHeaders[column]);
  } else if (column == kSrmCountColumn) {
    // The reset wording appears only once a valid row has counted; both pointers are tested first
    // because they are dereferenced in the call.
    const bool counted = diag() != nullptr && live() != nullptr &&
                         any_row_counted(*diag(), *live(), get_system_type(), [this](int r) { return valid_row(r); });
    text = srm_tr(counted ? "Seeds\n(RESET)" : "Seed\nCount");
  } else {
    text = "?";
  }
  return true;
}

bool ConfigDiagnosticLevelTwoSrmScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kDeviceStatusWindow;
  param1 = -1;
  param2 = 5;
  return true;
}

// Goes from specific to general: the module's own events, then for the voltage column the low and
// high supply codes, and finally a plain component filter. With live data and a module in range it
// therefore returns true whatever the column.
bool ConfigDiagnosticLevelTwoSrmScreen::get_event_filter(int& system_id, int& component_or_event, int& component_index,
                                                         int displayable, int, int column) {
  const int module = _module_of(displayable);
  if (live() == nullptr || module < 0 || module > kSrmLastModule) return false;
  if (_event_filter_for_module(system_id, component_or_event, component_index, module)) return true;
  if (column == 0 &&
      (_event_filter_for_code(system_id, component_or_event, component_index, kSrmSupplyLowEvent, module, -1) ||
       _event_filter_for_code(system_id, component_or_event, component_index, kSrmSupplyHighEvent, module, -1)))
    return true;
  // Last resort: filter on the seed sensor component for the sensor column and on the module
  // component for the others. Without GUI data an empty configuration reference is passed on.
  const GuiData data = update_data();
  system_id = veltrin::protobuf::SystemLog::SYSTEM_ID_SRM;
  component_or_event = column == kSrmSensorColumn ? veltrin::protobuf::SystemLog::SRM_COMPONENT_SEED_SENSOR
                                                  : veltrin::protobuf::SystemLog::SRM_COMPONENT_SRM_MODULE;
  component_index = syslog_event_code_flags(data ? data->config().config : veltrin::config::ConfigRef(),
                                            static_cast<uint8_t>(module), -1, -1);
  return true;
}

void ConfigDiagnosticLevelTwoSrmScreen::update_enter_button() {
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
}

void ConfigDiagnosticLevelTwoSrmScreen::browse_enter() { confirm_reset_modules(); }

// The reset asked for in browse_enter() happens here, and only for its own popup tag and button 1.
void ConfigDiagnosticLevelTwoSrmScreen::on_popup_answer(int tag, int button) {
  if (tag == kResetModulesPopupTag && button == 1) _reset_modules();
}

// Heading taps come with item 0 and are tested before the base class sees the event; each handled
// tap returns at once. The two navigating headings call on_leave() before show_window(), so this
// page is left before the next opens.
int ConfigDiagnosticLevelTwoSrmScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                    int button_index, EditResult* result) {
  if (item == 0 && event != nullptr) {
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    const auto& headers = layout().header_rects;
    if (point_in_rect(x, y, headers[kSrmSpeedColumn])) {
      on_leave();
      show_window(kDriveMotorWindow, 1, 1, 1, -1);
      return item;
    }
    if (point_in_rect(x, y, headers[kSrmSensorColumn])) {
      on_leave();
      show_window(kSeedDataPageWindow, -1, -1, 1, -1);
      return item;
    }
    if (point_in_rect(x, y, headers[kSrmCountColumn])) {
      ThreadComm::sound_play_keypress();
      reset_seed_counts();
      return item;
    }
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Cells are settled first and the headings merged from them afterwards. Resetting everything to
// READY drops problems that have cleared since the last update.
void ConfigDiagnosticLevelTwoSrmScreen::update_states() {
  column_states().fill(DiagState::READY);
  for (auto& line : cell_states_) line.fill(DiagState::READY);
  if (live() == nullptr) return;
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    auto& cells = cell_states_[static_cast<std::size_t>(d)];
    const int module = value_module(d);
    // Lines without a usable module stay READY; the check also covers the srm_status lookup below.
    if (module < 0) continue;
    const auto& link = live()->srm_status.rows[static_cast<std::size_t>(module)];
    // The voltage cell is judged by the active low and high supply events, not by comparing the
    // displayed byte with limits.
    if (row_event_active(live()->srm_events, kSrmSupplyLowEvent, module, -1) ||
        row_event_active(live()->srm_events, kSrmSupplyHighEvent, module, -1))
      cells[0] = DiagState::PROBLEM;
    // Any error share above zero marks the cell, so even 1% shows as a problem.
    if (link[kSrmPlanterBusByte] > 0) cells[1] = DiagState::PROBLEM;
    if (link[kSrmRowBusByte] > 0) cells[2] = DiagState::PROBLEM;
    const int row = _row_of(d);
    // On a test stand the sensor cell is READY regardless of the row. Otherwise only SRM-sourced
    // rows take the seed data state; a VELLOX row shows its sensor text but keeps READY here.
    if (test_stand()) {
      cells[kSrmSensorColumn] = DiagState::READY;
    } else if (row >= 0 && valid_row(row) && seed_kind(row) == diag_type_index(DiagSystemType::SRM)) {
      const int location = _location_of(d);
      cells[kSrmSensorColumn] = diag()->cell(DiagSystemType::SEED_DATA, location);
    }
  }
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    for (int c = 0; c < kSrmPageColumns; ++c) {
      const DiagState cell = cell_states_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)];
      const auto v = static_cast<int32_t>(cell);
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      // States 1 to 9 merge into the heading; a value outside that range sets it to MISSING,
      // discarding what earlier lines contributed.
      header = v >= 1 && v <= 9 ? merge_diag_state(header, cell) : DiagState::MISSING;
    }
  }
}

// Cells are formatted during the base drawing, so it has to run between the start and done calls
// for the counts given to count_reset_ to fall within one drawing.
void ConfigDiagnosticLevelTwoSrmScreen::draw(cairo_t* cr) {
  count_reset_.drawing_started();
  ConfigDiagnosticLevelTwoScreen::draw(cr);
  count_reset_.drawing_done();
}

}  // namespace Gui
