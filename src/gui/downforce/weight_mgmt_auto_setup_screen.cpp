/*
 * Stores the hitch mode and the numbers entered for weight management, and paints the screen
 * around the selection window. A typed number goes from apply_value through the field table to
 * store_weight_mgmt_entry, or to store_wing_percent for the one item the table lacks; a chosen row
 * goes through apply_choice. Both copy the setter's verdict into the EditResult and return 0 once
 * the value is stored, or the item itself when it is refused. While the selection window is open,
 * draw and back act on it instead of on the browsing view.
 */
#include "gui/downforce/weight_mgmt_auto_setup_screen.h"

#include <cairo.h>

#include <array>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/edits/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "gui/downforce/weight_mgmt_entry.h"
#include "gui/gui_data/gui_data.h"
#include "gui/planter_setup/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;
using AutoHitchMode = cfg::PlanterConfig_WeightManagement_HitchMode;

constexpr int32_t kAutoSetupPanelStyle = 10;
constexpr double kAutoSetupRuleY = 359.0;
constexpr double kAutoSetupRuleWidth = 2.0;
// Inclusive bounds of the row keys taken as a hitch mode; a key outside them never reaches the
// cast to the enum.
constexpr int kAutoSetupFirstHitchMode = 0;
constexpr int kAutoSetupLastHitchMode = 2;
constexpr int kAutoSetupFirstNumberItem = 2;

// The fields of items 2 to 17 but the wing percent (item 4, an integer).
struct AutoSetupField {
  int item;
  // Points to a function, so the limits are fetched when an entry is stored and not when the table
  // is built.
  WeightMgmtFloatLimits limits;
  WeightMgmtFloatSetter setter;
};

// The item number is a key, not an index: 15 rows cover 2, 3 and 5 to 17. A new row needs the
// array size raised with it.
const std::array<AutoSetupField, 15> kAutoSetupFields = {{
    {2, &cfg::PlanterConfig_CTWeightManagement_hitch_cyl_manual_command_limits,
     &cfg::set_weight_management_hitch_cyl_manual_command},
    {3, &cfg::PlanterConfig_CTWeightManagement_center_free_weight_limits,
     &cfg::set_weight_management_center_free_weight},
    {5, &cfg::PlanterConfig_CTWeightManagement_hitch_max_down_pressure_limits,
     &cfg::set_weight_management_hitch_max_down_pressure},
    {6, &cfg::PlanterConfig_CTWeightManagement_hitch_max_lift_pressure_limits,
     &cfg::set_weight_management_hitch_max_lift_pressure},
    {7, &cfg::PlanterConfig_CTWeightManagement_wing_max_down_pressure_limits,
     &cfg::set_weight_management_wing_max_down_pressure},
    {8, &cfg::PlanterConfig_CTWeightManagement_wing_max_lift_pressure_limits,
     &cfg::set_weight_management_wing_max_lift_pressure},
    {9, &cfg::PlanterConfig_CTWeightManagement_left_wing_force_cal_gain_limits,
     &cfg::set_weight_management_left_wing_force_cal_gain},
    {10, &cfg::PlanterConfig_CTWeightManagement_left_center_force_cal_gain_limits,
     &cfg::set_weight_management_left_center_force_cal_gain},
    {11, &cfg::PlanterConfig_CTWeightManagement_right_center_force_cal_gain_limits,
     &cfg::set_weight_management_right_center_force_cal_gain},
    {12, &cfg::PlanterConfig_CTWeightManagement_right_wing_force_cal_gain_limits,
     &cfg::set_weight_management_right_wing_force_cal_gain},
    {13, &cfg::PlanterConfig_CTWeightManagement_left_wing_force_cal_offset_limits,
     &cfg::set_weight_management_left_wing_force_cal_offset},
    {14, &cfg::PlanterConfig_CTWeightManagement_left_center_force_cal_offset_limits,
     &cfg::set_weight_management_left_center_force_cal_offset},
    {15, &cfg::PlanterConfig_CTWeightManagement_right_center_force_cal_offset_limits,
     &cfg::set_weight_management_right_center_force_cal_offset},
    {16, &cfg::PlanterConfig_CTWeightManagement_right_wing_force_cal_offset_limits,
     &cfg::set_weight_management_right_wing_force_cal_offset},
    {17, &cfg::PlanterConfig_CTWeightManagement_max_force_off_planter_limits,
     &cfg::set_weight_management_max_force_off_planter},
}};

// Null means the item has no float field; between 2 and 17 that is true of item 4 alone, and
// apply_value relies on it.
const AutoSetupField* auto_setup_field(int item) {
  for (const AutoSetupField& field : kAutoSetupFields) {
    if (field.item == item) return &field;
  }
  return nullptr;
}

// The wing percent as the entry's integer; a negative one is refused with
// the range sentence, as is an entry that is no number.
cfg::ValidationResult store_wing_percent(const char* text, int int_value) {
  const cfg::ValueLimits<uint32_t> limits = cfg::PlanterConfig_CTWeightManagement_wing_percent_target_limits();
  double typed = 0.0;
  if (!read_entered_number(text, &typed)) return cfg::ValidationResult::failure(limits.not_a_number_text());
  // Tested before the cast, since -1 would become 4294967295 as an unsigned number. The typed
  // value is tested too, so -0.5 is refused even if its integer form is 0.
  if (typed < 0.0 || int_value < 0) return cfg::ValidationResult::failure(limits.failure_text());
  return cfg::set_weight_management_wing_percent_target(setup_change_set(), static_cast<uint32_t>(int_value));
}

// Writes through the pointer without a test, so the caller must pass a result.
void report(const cfg::ValidationResult& verdict, EditResult* result) {
  result->ok = verdict.ok;
  result->message = verdict.message;
}

}  // namespace

// Without GUI data the answer is false, and an entry is then stored as typed, without conversion.
bool WeightMgmtAutoSetupScreen::metric_display() const {
  const GuiData data = gui_data();
  return data && data->display_config().display_units == 1;
}

void WeightMgmtAutoSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kAutoSetupPanelStyle, 0);
  // An open editor takes the place of the rule and the setting buttons, hence the early return.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  // The save and restore pair keeps the white colour and the line width from carrying over into
  // the drawing that follows.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_set_line_width(cr, kAutoSetupRuleWidth);
  cairo_move_to(cr, kConfigContent.x, kConfigContent.y + kAutoSetupRuleY);
  cairo_line_to(cr, kConfigContent.x + kConfigContent.w, kConfigContent.y + kAutoSetupRuleY);
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_setting_buttons(cr);
  draw_frame(cr);
}

void WeightMgmtAutoSetupScreen::back() {
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

int WeightMgmtAutoSetupScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  if (item != kHitchModeItem || row < 0) return item;
  // The mode comes from the key stored with the row, not from the row's position, so the list may
  // be in any order.
  const int key = selection_window().item_value(row);
  if (key < kAutoSetupFirstHitchMode || key > kAutoSetupLastHitchMode) return item;
  const cfg::ValidationResult verdict =
      cfg::set_weight_management_hitch_mode(setup_change_set(), static_cast<AutoHitchMode>(key));
  report(verdict, result);
  return verdict.ok ? 0 : item;
}

// An item outside 2 to 17 gives 0 and leaves the result untouched, while a refused entry gives
// back its own number.
int WeightMgmtAutoSetupScreen::apply_value(int item, const char* text, int int_value, double, EditResult* result) {
  if (item < kAutoSetupFirstNumberItem || item > kLastItem) return 0;
  const AutoSetupField* field = auto_setup_field(item);
  // A null field can only be item 4 here, because the range test above has turned away the other
  // items without a row. The percentage needs no unit conversion, so only the float branch asks
  // for the display units.
  const cfg::ValidationResult verdict =
      field != nullptr ? store_weight_mgmt_entry(text, metric_display(), field->limits, field->setter)
                       : store_wing_percent(text, int_value);
  report(verdict, result);
  return verdict.ok ? 0 : item;
}

// An empty override, so that no inherited action runs in its place.
void WeightMgmtAutoSetupScreen::browse_enter() {}
int WeightMgmtAutoSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
