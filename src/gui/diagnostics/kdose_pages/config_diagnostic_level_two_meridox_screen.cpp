/*
 * Turns one liquid product's live status into table text and a state for each cell. update()
 * points the screen at the live product status and system information, update_states() derives the
 * cell states from these and the planter configuration, and get_value_text() gives text only for
 * cells whose state is not NONE. The two status pointers are borrowed from the GUI data and set
 * again by each update(). The third column follows flow_view_, which apply_choice() toggles and
 * which the header and the values both read, so the two stay in step.
 */
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_screen.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/text_spec.h"
#include "packets/kdose_status_record.h"

namespace Gui {

namespace {

// Zero-based, so this is the third column; apply_choice() uses it to pick the header rectangle it
// tests.
constexpr int kMeridoxFlowColumn = 2;
constexpr int kMeridoxLowFlowKind = 6;
constexpr int kMeridoxHighFlowKind = 9;
constexpr double kMeridoxLitresPerHectarePerGallonPerAcre = 9.353956948972694;
constexpr double kMeridoxLitresPerGallon = 3.785412;
constexpr std::array<int, 6> kMeridoxBottomIds{kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                               kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};

std::string meridox_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

void append_number(std::string& text, int decimals, double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  text += buffer;
}

}  // namespace

// Cells start at NONE, for which get_value_text() gives no text, so the table stays empty until
// update_states() has set them.
ConfigDiagnosticLevelTwoMeridoxScreen::ConfigDiagnosticLevelTwoMeridoxScreen(int32_t window_id, int product_index)
    : ConfigDiagnosticLevelTwoScreen(window_id), product_index_(product_index) {
  for (auto& line : cell_states_) line.fill(DiagState::NONE);
}

void ConfigDiagnosticLevelTwoMeridoxScreen::update(GuiData data, int first) {
  ConfigDiagnosticLevelTwoScreen::update(data, first);
  // Both pointers become null when there is no data. The readers below check for that: values fall
  // back to zero and update_states() reports DETECTING.
  kdose_status_ = data ? &data->live().kdose_flow : nullptr;
  meridox_system_info_ = data ? &data->live().system_info : nullptr;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

int ConfigDiagnosticLevelTwoMeridoxScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                        int button_index, EditResult* result) {
  // A missing event, another item or a tap outside this one header rectangle falls through to the
  // base class.
  if (item == 0 && event != nullptr &&
      point_in_rect(static_cast<int>(event->x), static_cast<int>(event->y),
                    layout().header_rects[kMeridoxFlowColumn])) {
    // Steps 0 to 1 (pulses) and 1 back to 0 (flow). The redraw is needed because the header and
    // the cells of the column both change.
    flow_view_ = (flow_view_ + 1) % 2;
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    return item;
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

int ConfigDiagnosticLevelTwoMeridoxScreen::product_count() const {
  const GuiData data = update_data();
  return data ? data->config().config.config().fertility().product_size() : 0;
}

// Guards the access to fertility().product(product_index_). With one product configured, index 0
// is valid and index 1 is not; without data the count is 0 and neither is.
bool ConfigDiagnosticLevelTwoMeridoxScreen::product_valid() const {
  return product_index_ >= 0 && product_index_ <= 1 && product_index_ < product_count();
}

int ConfigDiagnosticLevelTwoMeridoxScreen::product_sensor() const {
  // This also proves that update_data() is present, because product_count() is 0 without it; the
  // dereference below relies on that.
  if (!product_valid()) return -1;
  switch (update_data()->config().config.config().fertility().product(product_index_).row_monitor_module()) {
    case veltrin::config::PlanterConfig_Fertility_Product::ROW_MONITOR_MODULE_MERIDOX_1:
      return 0;
    case veltrin::config::PlanterConfig_Fertility_Product::ROW_MONITOR_MODULE_MERIDOX_2:
      return 1;
    default:
      return -1;
  }
}

int ConfigDiagnosticLevelTwoMeridoxScreen::meridox_sensor_kind(int location, int sensor) const {
  if (kdose_status_ == nullptr || diag() == nullptr || !_is_valid_location(location)) return 0;
  if (product_index_ < 0 || product_index_ >= kKDoseStatusProducts) return 0;
  const KDoseProductStatus& product = kdose_status_->products[static_cast<std::size_t>(product_index_)];
  const int row = diag()->location_rows[static_cast<std::size_t>(location)];
  // The flag is read as a signed byte and must equal the wanted sensor. A stored 255 thus compares
  // as -1 and matches nothing, since negative sensors are turned away first.
  if (row < 0 || row >= kKDoseStatusRows || sensor < 0 || static_cast<int8_t>(product.diagnostics_flag) != sensor) {
    return 0;
  }
  return product.rows[static_cast<std::size_t>(row)].meridox_sensor_kind;
}

int ConfigDiagnosticLevelTwoMeridoxScreen::meridox_sensor_pulses(int location, int sensor) const {
  // A non-zero kind proves that the status pointer, product index, location and row have passed
  // their checks, so the lines below index without repeating them.
  if (meridox_sensor_kind(location, sensor) == 0) return 0;
  const int row = diag()->location_rows[static_cast<std::size_t>(location)];
  return kdose_status_->products[static_cast<std::size_t>(product_index_)]
      .rows[static_cast<std::size_t>(row)]
      .meridox_sensor_pulses;
}

// Writes state and text only after all checks have passed, so both are untouched when it returns
// false. The text is appended to, not replaced.
bool ConfigDiagnosticLevelTwoMeridoxScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                           DiagState* state) {
  if (sub_line != 0 || column < 0 || column >= kMeridoxColumns) return false;
  const int location = _location_of(displayable);
  if (location < 0 || displayable >= kLevelTwoLocations) return false;
  const int row = diag()->location_rows[static_cast<std::size_t>(location)];
  if (row < 0 || row >= kLevelTwoRows) return false;
  const DiagState location_state = _location_state(displayable);
  if (location_state == DiagState::MISSING || location_state == DiagState::BLOCKED) return false;
  const DiagState cell = cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)];
  if (cell == DiagState::NONE) return false;
  if (state != nullptr) *state = cell;
  if (text != nullptr) append_value(location, row, column, *text);
  return true;
}

// Without a product status the rate and the flow read 0.00 and the pulses 0, rather than the cell
// going blank.
void ConfigDiagnosticLevelTwoMeridoxScreen::append_value(int location, int row, int column, std::string& text) const {
  const int sensor = product_sensor();
  const KDoseRowStatus* status =
      kdose_status_ != nullptr && product_index_ >= 0 && product_index_ < kKDoseStatusProducts
          ? &kdose_status_->products[static_cast<std::size_t>(product_index_)].rows[static_cast<std::size_t>(row)]
          : nullptr;
  const bool metric = units() == 1;
  if (column == 0) {
    // product_sensor() gave -1, so no sensor can be looked up and the cell asks for one to be set.
    if (sensor < 0) {
      text += meridox_tr("Set Sensor");
      return;
    }
    const int kind = meridox_sensor_kind(location, sensor);
    text += kind == kMeridoxLowFlowKind    ? meridox_tr("Low Flow")
            : kind == kMeridoxHighFlowKind ? meridox_tr("High Flow")
                                           : meridox_tr("No Meridox");
  } else if (column == 1) {
    const double rate = status != nullptr ? status->monitor_value : 0.0;
    append_number(text, 2, metric ? rate * kMeridoxLitresPerHectarePerGallonPerAcre : rate);
  } else if (flow_view_ == 0) {
    const double flow = status != nullptr ? status->monitor_per_minute : 0.0;
    append_number(text, 2, metric ? flow * kMeridoxLitresPerGallon : flow);
  } else if (flow_view_ == 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d / 200mS", meridox_sensor_pulses(location, sensor));
    text += buffer;
  } else {
    // Only a fallback, because apply_choice() keeps flow_view_ at 0 or 1.
    text += "?";
  }
}

// The branches mirror those of append_value(); a new view needs a change in both. An unknown
// column gets "?" and still returns true.
bool ConfigDiagnosticLevelTwoMeridoxScreen::get_column_header(int column, std::string& text) {
  const bool metric = units() == 1;
  if (column == 0) {
    text = meridox_tr("Sensor\nType");
  } else if (column == 1) {
    text = meridox_tr(metric ? "l/hec\nActual" : "gal/acre\nActual");
  } else if (column == 2 && flow_view_ == 0) {
    text = meridox_tr(metric ? "l/min\nActual" : "gal/min\nActual");
  } else if (column == 2 && flow_view_ == 1) {
    text = meridox_tr("Sensor\nPulses");
  } else if (column == 2) {
    text = "---";
  } else {
    text = "?";
  }
  return true;
}

int ConfigDiagnosticLevelTwoMeridoxScreen::get_bottom_value_count() {
  return static_cast<int>(kMeridoxBottomIds.size());
}

int ConfigDiagnosticLevelTwoMeridoxScreen::get_bottom_value_id(int index) {
  if (index < 0 || index >= static_cast<int>(kMeridoxBottomIds.size())) return kBottomSpacer;
  return kMeridoxBottomIds[static_cast<std::size_t>(index)];
}

bool ConfigDiagnosticLevelTwoMeridoxScreen::get_control_window(int& window, int& param1, int& param2) {
  window = kMeridoxControlWindow;
  param1 = product_index_;
  param2 = -1;
  return true;
}

void ConfigDiagnosticLevelTwoMeridoxScreen::update_enter_button() { set_enter_button(0, 0, TextArg(" ")); }

// Missing system information counts as not active. update_states() tests for it first, so that
// case shows DETECTING instead of BLOCKED.
bool ConfigDiagnosticLevelTwoMeridoxScreen::module_active(int module) const {
  return meridox_system_info_ != nullptr && module >= 0 && module < kSystemInfoSrms &&
         meridox_system_info_->srm[static_cast<std::size_t>(module)].periph_state == PERIPH_ACTIVE;
}

bool ConfigDiagnosticLevelTwoMeridoxScreen::row_switched_off(int row) const {
  const GuiData data = update_data();
  if (!data || row < 0 || row >= kLevelTwoRows) return false;
  const auto& planter = data->config().config.config().planter();
  // A row beyond the end of the list counts as switched on: with 8 entries, row index 8 is not
  // off.
  return row < planter.row_active_size() && !planter.row_active(row);
}

void ConfigDiagnosticLevelTwoMeridoxScreen::update_states() {
  if (!product_valid()) {
    for (auto& line : cell_states_) line.fill(DiagState::NONE);
    return;
  }
  const int count = std::min(displayable_count(), kLevelTwoLocations);
  for (int d = 0; d < count; ++d) {
    // A line without a location gets row and module -1. Neither helper accepts -1, so such a line
    // ends as BLOCKED once system information is present.
    const int location = _location_of(d);
    const int row = location < 0 ? -1 : diag()->location_rows[static_cast<std::size_t>(location)];
    const int module = location < 0 ? -1 : diag()->location_modules[static_cast<std::size_t>(location)];
    DiagState state = DiagState::READY;
    // The order sets the precedence: a row switched off in the configuration shows DISABLED even
    // when its module is not active.
    if (meridox_system_info_ == nullptr) {
      state = DiagState::DETECTING;
    } else if (row_switched_off(row)) {
      state = DiagState::DISABLED;
    } else if (!module_active(module)) {
      state = DiagState::BLOCKED;
    }
    cell_states_[static_cast<std::size_t>(d)].fill(state);
  }
  // Each column state starts at READY and merges in the state of that column's cell on each
  // displayed line.
  for (int c = 0; c < kMeridoxColumns; ++c) {
    DiagState merged = DiagState::READY;
    for (int d = 0; d < count; ++d) {
      merged = merge_diag_state(merged, cell_states_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)]);
    }
    column_states()[static_cast<std::size_t>(c)] = merged;
  }
}

}  // namespace Gui
