/*
 * Drives eight numeric settings from one table, in which each row holds a field's texts, getter,
 * limits and setter. The constructor turns the rows into a grid of buttons, and update fills their
 * value boxes from the stored configuration. Pressing a button leads to open_editor, which starts
 * a number pad with the current value in display units; the entry comes back through apply_value,
 * which validates and stores it. The item number, one more than the row's index, ties these steps
 * together, and item 0 means that no editor is open.
 */
#include "gui/planter_setup/systems/weight_mgmt_manual_setup_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "gui/config_screen/weight_mgmt_entry.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/format_check.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;
using ManualWeightMgmt = cfg::PlanterConfig_WeightManagement;
using ManualScreen = WeightMgmtManualSetupScreen;

constexpr uint32_t kManualSetupChangeMask = 0x1400;
constexpr int32_t kManualSetupStyle = 10;
constexpr int32_t kManualSetupLabelAndValue = 1;
constexpr int kManualSetupColumns = 4;
// The pitch is 2 more than the cell size in both directions, which leaves a gap of 2 between
// buttons.
constexpr int kManualSetupColumnPitch = 135;
constexpr int kManualSetupRowPitch = 96;
constexpr int kManualSetupCellWidth = 133;
constexpr int kManualSetupCellHeight = 94;

// One button and the item it edits (the button's index + 1).
struct ManualSetupField {
  const char* label;
  // The force formats end in a space because their units have none in front; the diameter units
  // bring their own space instead.
  const char* value_format;
  const char* units;
  const char* metric_units;
  const char* editor_title;
  // Matches the decimals of value_format, so the pad starts with as many decimals as the button
  // shows.
  int editor_decimals;
  float (ManualWeightMgmt::*shown)() const;
  // A function, called when the limits are needed; its factor also serves as the unit conversion
  // for the button and the editor.
  WeightMgmtFloatLimits limits;
  WeightMgmtFloatSetter setter;
};

// The order fixes the item numbers: the wing commands must stay at indexes 2 and 3, because the
// header names them as items 3 and 4. Moving a row would give another field their rule of closing
// after every entry.
const std::array<ManualSetupField, ManualScreen::kButtons> kManualSetupFields = {{
    {"Hitch\nMech Adv", "%.03f", "", "", "Hitch Mechanical Advantage", 3, &ManualWeightMgmt::hitch_mech_adv,
     &cfg::PlanterConfig_CTWeightManagement_hitch_mech_adv_limits, &cfg::set_weight_management_hitch_mech_adv},
    {"Wing\nMech Adv", "%.03f", "", "", "Wing Mechanical Advantage", 3, &ManualWeightMgmt::wing_mech_adv,
     &cfg::PlanterConfig_CTWeightManagement_wing_mech_adv_limits, &cfg::set_weight_management_wing_mech_adv},
    {"Manual L Wing\nAppl Force Cmd", "%.0f ", "lb", "kg", "Manual Left Wing Applied Force Manual Command", 0,
     &ManualWeightMgmt::left_wing_cyl_manual_command,
     &cfg::PlanterConfig_CTWeightManagement_left_wing_cyl_manual_command_limits,
     &cfg::set_weight_management_left_wing_cyl_manual_command},
    {"Manual R Wing\nAppl Force Cmd", "%.0f ", "lb", "kg", "Manual Right Wing Applied Force Manual Command", 0,
     &ManualWeightMgmt::right_wing_cyl_manual_command,
     &cfg::PlanterConfig_CTWeightManagement_right_wing_cyl_manual_command_limits,
     &cfg::set_weight_management_right_wing_cyl_manual_command},
    {"Hitch Cyl\nHead Diam", "%.03f", " in", " cm", "Hitch Cylinder Head Diameter", 3,
     &ManualWeightMgmt::hitch_cyl_head_diameter, &cfg::PlanterConfig_CTWeightManagement_hitch_cyl_head_diameter_limits,
     &cfg::set_weight_management_hitch_cyl_head_diameter},
    {"Hitch Cyl\nRod Diam", "%.03f", " in", " cm", "Hitch Cylinder Rod Diameter", 3,
     &ManualWeightMgmt::hitch_cyl_rod_diameter, &cfg::PlanterConfig_CTWeightManagement_hitch_cyl_rod_diameter_limits,
     &cfg::set_weight_management_hitch_cyl_rod_diameter},
    {"Wing Cyl\nHead Diam", "%.03f", " in", " cm", "Wing Cylinder Head Diameter", 3,
     &ManualWeightMgmt::wing_cyl_head_diameter, &cfg::PlanterConfig_CTWeightManagement_wing_cyl_head_diameter_limits,
     &cfg::set_weight_management_wing_cyl_head_diameter},
    {"Wing Cyl\nRod Diam", "%.03f", " in", " cm", "Wing Cylinder Rod Diameter", 3,
     &ManualWeightMgmt::wing_cyl_rod_diameter, &cfg::PlanterConfig_CTWeightManagement_wing_cyl_rod_diameter_limits,
     &cfg::set_weight_management_wing_cyl_rod_diameter},
}};

// The field an editor item edits; null for item 0 and unknown items.
const ManualSetupField* manual_setup_field(int item) {
  // Item 8 is the last valid one and maps to index 7; the check comes before the subtraction, so 0
  // never becomes an index of -1.
  if (item < 1 || item > ManualScreen::kButtons) return nullptr;
  return &kManualSetupFields[static_cast<std::size_t>(item - 1)];
}

std::array<SettingButtonDescriptor, ManualScreen::kButtons> manual_setup_buttons() {
  std::array<SettingButtonDescriptor, ManualScreen::kButtons> rows{};
  for (int i = 0; i < ManualScreen::kButtons; ++i) {
    const ManualSetupField& field = kManualSetupFields[static_cast<std::size_t>(i)];
    const auto factor = static_cast<float>(field.limits().factor);
    // The grid fills row by row, four to a row: button 5 has column 5 % 4 = 1 and row 5 / 4 = 1,
    // so its corner is at 135, 96. The i + 1 further down is the item its press opens.
    rows[static_cast<std::size_t>(i)] = {
        i,
        kManualSetupStyle,
        {(i % kManualSetupColumns) * kManualSetupColumnPitch, (i / kManualSetupColumns) * kManualSetupRowPitch,
         kManualSetupCellWidth, kManualSetupCellHeight},
        TextSpec{0, field.label, nullptr},
        TextArg(),
        kManualSetupLabelAndValue,
        {TextArg(field.value_format), {}, 0.0f, factor, TextArg(field.units), TextArg(field.metric_units), {}},
        -1,
        i + 1,
        -1,
        nullptr,
        0};
  }
  return rows;
}

}  // namespace

WeightMgmtManualSetupScreen::WeightMgmtManualSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = manual_setup_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

// Ends the registration from show_screen, which would otherwise keep a pointer to a destroyed
// screen.
WeightMgmtManualSetupScreen::~WeightMgmtManualSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void WeightMgmtManualSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Weight Management Manual Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kManualSetupChangeMask, 0, 0, 0);
}

void WeightMgmtManualSetupScreen::update(GuiData data, int first) {
  if (!data) return;
  // Only a setting of exactly 1 selects metric; any other value falls back to 0.
  metric_ = data->display_config().display_units == 1 ? 1 : 0;
  GtkWidget* widget = drawing_area();
  const ManualWeightMgmt& weight = data->config().config.config().weight_management();
  for (int i = 0; i < kButtons; ++i) {
    const ManualSetupField& field = kManualSetupFields[static_cast<std::size_t>(i)];
    // The stored value is passed on unconverted, together with the metric flag; the box got its
    // conversion factor and both unit texts from its descriptor.
    button(i).value_box().set_float_value(widget, metric_, 1, (weight.*field.shown)());
  }
  // Only the first update queues a redraw of the whole screen; later ones hand the widget to each
  // value box instead.
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void WeightMgmtManualSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kManualSetupStyle, 0);
  // An open selection window takes the place of the buttons. When its draw returns true, the
  // labels are refreshed.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

void WeightMgmtManualSetupScreen::update_enter_label() {
  update_nav_buttons();
  // The Enter text is blanked only while no editor is open; with one open it is left as it stands.
  if (!selection_window().is_open()) enter_box().set_text(drawing_area(), TextArg(""));
}

void WeightMgmtManualSetupScreen::open_editor(int item, int) {
  const ManualSetupField* field = manual_setup_field(item);
  // Item 0 and unknown items both end here and close the editor.
  if (field == nullptr) {
    selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  // The pad is opened before its text is set, so the starting value goes to the editor of this
  // item.
  selection_window().open(item, selection_mode::kNumberPad, translate(field->editor_title), -1, -1);
  const GuiData data = gui_data();
  const float stored = data ? (data->config().config.config().weight_management().*field->shown)() : 0.0f;
  // The pad works in display units, so the stored pounds or inches are converted with the factor
  // the button uses. Without GUI data the value starts from 0.
  const double shown = to_display_units(static_cast<double>(stored), field->limits().factor);
  selection_window().set_edit_text(-1, fixed_number_text(shown, field->editor_decimals).c_str());
  update_enter_label();
}

int WeightMgmtManualSetupScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

int WeightMgmtManualSetupScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const ManualSetupField* field = manual_setup_field(item);
  // An unknown item closes the editor and leaves the result untouched.
  if (field == nullptr) return 0;
  // Works from the typed text and ignores the already parsed numbers. The field's own limits and
  // setter decide whether the entry is stored.
  const cfg::ValidationResult verdict =
      store_weight_mgmt_entry(text, field->editor_decimals, field->limits, field->setter);
  // Filled in before the wing command return, so a refused force still reports its message
  // although its pad closes.
  result->ok = verdict.ok;
  result->message = verdict.message;
  if (item == kLeftWingCommandItem || item == kRightWingCommandItem) return 0;
  // Returning 0 closes the editor, returning the item keeps it open for another try: a refused
  // entry for item 5 gives 5, an accepted one 0.
  return verdict.ok ? 0 : item;
}

// With an editor open the first press only closes it, and a second one leaves the screen.
void WeightMgmtManualSetupScreen::back() {
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

int WeightMgmtManualSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
