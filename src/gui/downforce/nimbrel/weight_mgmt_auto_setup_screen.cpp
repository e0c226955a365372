/*
 * Lets the operator view and edit the weight management settings, converting weights and pressures
 * when the display is metric. Two tables drive it: one row per button gives label, place, unit and
 * getter, and one entry per float item gives the limits and setter used for storing. update()
 * fills the buttons from the configuration; open_editor shows a grid for the hitch mode or a
 * number pad for the rest, prefilled with the current value. The entry comes back through
 * apply_choice or apply_value, which pass it to a setter together with setup_change_set() and copy
 * the verdict into the edit result.
 */
#include "gui/downforce/nimbrel/weight_mgmt_auto_setup_screen.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/config_screen/weight_mgmt_entry.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;
using AutoHitchMode = cfg::PlanterConfig_WeightManagement_HitchMode;

constexpr int32_t kAutoSetupPanelStyle = 10;
constexpr double kAutoSetupRuleY = 359.0;
constexpr double kAutoSetupRuleWidth = 2.0;
// apply_choice accepts keys in this range only, before casting them to the enum.
constexpr int kAutoSetupFirstHitchMode = 0;
constexpr int kAutoSetupLastHitchMode = 2;
constexpr int kAutoSetupFirstNumberItem = 2;

// The fields of items 2 to 17 but the wing percent (item 4, an integer).
struct AutoSetupField {
  // The lookup key. Entries are found by this number and not by position, so their order is free.
  int item;
  // A function returning the limits, paired with the setter of the same field; the two must name
  // the same setting or an entry is checked against the wrong range.
  WeightMgmtFloatLimits limits;
  WeightMgmtFloatSetter setter;
};

// Items 2 to 17 without 4 make 15 entries. The gap matters: apply_value takes an item that is not
// found here as the wing percent.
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

constexpr uint32_t kAutoSetupMask = 0x1400;
constexpr int32_t kAutoSetupPanelButton = 10;
constexpr int32_t kAutoSetupCalButton = 12;
constexpr int32_t kAutoSetupLabelValue = 1;

using AutoWeight = cfg::PlanterConfig_WeightManagement;

// The unit decides a value's number format, its suffixes and whether a metric factor applies;
// kGain also asks for three decimals.
enum class AutoUnit { kName, kWeight, kPressure, kPercent, kGain };

// Describes one button and the editor it opens. The label is broken over lines to fit the button,
// while the title is the full name shown over the editor.
struct AutoSetupRow {
  const char* label;
  int32_t style;
  Rect rect;
  AutoUnit unit;
  const char* title;
  // Null for the hitch mode and the wing percent, which are no floats. update() and open_editor
  // treat those two apart, so another row without a getter would need its own case there.
  float (AutoWeight::*value)() const;
};

// Button b opens item b + 1; item 17 has no button.
constexpr AutoSetupRow kAutoSetupRows[] = {
    {"Hitch Mode\nSelect", kAutoSetupPanelButton, {0, 0, 133, 94}, AutoUnit::kName, "Hitch Mode Select", nullptr},
    {"Des Weight\nOff Planter",
     kAutoSetupPanelButton,
     {135, 0, 133, 94},
     AutoUnit::kWeight,
     "Desired Weight Off Planter",
     &AutoWeight::hitch_cyl_manual_command},
    {"Center Free\nWeight",
     kAutoSetupPanelButton,
     {270, 0, 133, 94},
     AutoUnit::kWeight,
     "Center Free Weight",
     &AutoWeight::center_free_weight},
    {"Wing\n% Desired", kAutoSetupPanelButton, {405, 0, 133, 94}, AutoUnit::kPercent, "Wing Percent Desired", nullptr},
    {"Hitch Max\nDown Press",
     kAutoSetupPanelButton,
     {0, 96, 133, 94},
     AutoUnit::kPressure,
     "Hitch Maximum Down Pressure",
     &AutoWeight::hitch_max_down_pressure},
    {"Hitch Max\nLift Press",
     kAutoSetupPanelButton,
     {135, 96, 133, 94},
     AutoUnit::kPressure,
     "Hitch Maximum Lift Pressure",
     &AutoWeight::hitch_max_lift_pressure},
    {"Wing Max\nDown Press",
     kAutoSetupPanelButton,
     {270, 96, 133, 94},
     AutoUnit::kPressure,
     "Wing Maximum Down Pressure",
     &AutoWeight::wing_max_down_pressure},
    {"Wing Max\nLift Press",
     kAutoSetupPanelButton,
     {405, 96, 133, 94},
     AutoUnit::kPressure,
     "Wing Maximum Lift Pressure",
     &AutoWeight::wing_max_lift_pressure},
    {"Left Wing",
     kAutoSetupCalButton,
     {0, 214, 133, 94},
     AutoUnit::kGain,
     "Left Wing Pin Calibration Gain",
     &AutoWeight::left_wing_force_cal_gain},
    {"Left Center",
     kAutoSetupCalButton,
     {135, 214, 133, 94},
     AutoUnit::kGain,
     "Left Center Pin Calibration Gain",
     &AutoWeight::left_center_force_cal_gain},
    {"Right Center",
     kAutoSetupCalButton,
     {270, 214, 133, 94},
     AutoUnit::kGain,
     "Right Center Pin Calibration Gain",
     &AutoWeight::right_center_force_cal_gain},
    {"Right Wing",
     kAutoSetupCalButton,
     {405, 214, 133, 94},
     AutoUnit::kGain,
     "Right Wing Pin Calibration Gain",
     &AutoWeight::right_wing_force_cal_gain},
    {"Left Wing",
     kAutoSetupCalButton,
     {0, 334, 133, 94},
     AutoUnit::kWeight,
     "Left Wing Pin Calibration Offset",
     &AutoWeight::left_wing_force_cal_offset},
    {"Left Center",
     kAutoSetupCalButton,
     {135, 334, 133, 94},
     AutoUnit::kWeight,
     "Left Center Pin Calibration Offset",
     &AutoWeight::left_center_force_cal_offset},
    {"Right Center",
     kAutoSetupCalButton,
     {270, 334, 133, 94},
     AutoUnit::kWeight,
     "Right Center Pin Calibration Offset",
     &AutoWeight::right_center_force_cal_offset},
    {"Right Wing",
     kAutoSetupCalButton,
     {405, 334, 133, 94},
     AutoUnit::kWeight,
     "Right Wing Pin Calibration Offset",
     &AutoWeight::right_wing_force_cal_offset},
};
// The loops run to kButtons and index this table, so a missing row would be read past its end.
static_assert(std::size(kAutoSetupRows) == WeightMgmtAutoSetupScreen::kButtons);

// One field's factor serves all the weight rows and item 17, and the next function does the same
// for the pressures. This holds as long as the fields of a kind share one conversion.
double auto_weight_factor() { return cfg::PlanterConfig_CTWeightManagement_max_force_off_planter_limits().factor; }
double auto_pressure_factor() { return cfg::PlanterConfig_CTWeightManagement_hitch_max_down_pressure_limits().factor; }

// Gives the value boxes both unit suffixes and the metric factor at once, so a change of display
// units needs no new format: update() passes the raw value and the units.
TextBoxFormat auto_format(AutoUnit unit) {
  switch (unit) {
    case AutoUnit::kWeight:
      return {TextArg("%.0f "),
              TextArg(),
              0.0f,
              static_cast<float>(auto_weight_factor()),
              TextArg(TextSpec{0, "lb", nullptr}),
              TextArg(TextSpec{0, "kg", nullptr}),
              TextArg()};
    case AutoUnit::kPressure:
      return {TextArg("%.0f "),
              TextArg(),
              0.0f,
              static_cast<float>(auto_pressure_factor()),
              TextArg(TextSpec{0, "PSI", nullptr}),
              TextArg(TextSpec{0, "kPa", nullptr}),
              TextArg()};
    case AutoUnit::kPercent:
      // Factor 1 and equal suffixes make the percent read the same in both unit systems.
      return {TextArg("%.0f "), TextArg(), 0.0f, 1.0f, TextArg("%"), TextArg("%"), TextArg()};
    case AutoUnit::kGain:
      return {TextArg("%.03f"), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()};
    default:
      // Reached for kName, whose button gets its text straight from update().
      return {TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()};
  }
}

// Button i takes row i and carries item i + 1, the number that open_editor and the apply methods
// work with. Reordering the rows therefore changes which setting an item means, and the field
// table would have to follow.
std::array<SettingButtonDescriptor, WeightMgmtAutoSetupScreen::kButtons> auto_setup_descriptors() {
  std::array<SettingButtonDescriptor, WeightMgmtAutoSetupScreen::kButtons> rows{};
  for (int i = 0; i < WeightMgmtAutoSetupScreen::kButtons; ++i) {
    const AutoSetupRow& r = kAutoSetupRows[i];
    rows[static_cast<std::size_t>(i)] = {i,
                                         r.style,
                                         r.rect,
                                         TextSpec{0, r.label, nullptr},
                                         TextArg(),
                                         kAutoSetupLabelValue,
                                         auto_format(r.unit),
                                         -1,
                                         i + 1,
                                         -1,
                                         nullptr,
                                         0};
  }
  return rows;
}

TextBoxDescriptor auto_header(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 16, 14, 3, 0, kBoxGrey, kWhite, {}};
}

// Only the first character of decimals counts: "3" turns 1.25 into "1.250", and anything else
// rounds to a whole number, so 1234.6 becomes "1235". A longer result is cut to fit the buffer and
// stays terminated.
std::string auto_number(const char* decimals, double value) {
  char text[48];
  if (decimals[0] == '3') {
    std::snprintf(text, sizeof text, "%.03f", value);
  } else {
    std::snprintf(text, sizeof text, "%.0f", value);
  }
  return text;
}

// The decimals the item's pad shows.
int32_t auto_pad_decimals(int item) {
  // The range is tested before the row is read, because item - 1 is the index: item 9 reads row 8,
  // a gain, and gives 3. The last item has no row and gives 0. The answer has to agree with the
  // decimals open_editor puts on the pad.
  return item > 0 && item < WeightMgmtAutoSetupScreen::kLastItem && kAutoSetupRows[item - 1].unit == AutoUnit::kGain
             ? 3
             : 0;
}

const AutoSetupField* auto_setup_field(int item) {
  // A null result is a normal outcome that apply_value relies on, not an error.
  for (const AutoSetupField& field : kAutoSetupFields) {
    if (field.item == item) return &field;
  }
  return nullptr;
}

// The wing percent as the entry's integer; a negative one is refused with
// the range sentence, as is an entry that is no number.
cfg::ValidationResult store_wing_percent(const char* text) {
  const cfg::ValueLimits<uint32_t> limits = cfg::PlanterConfig_CTWeightManagement_wing_percent_target_limits();
  const cfg::TypedValue<uint32_t> typed = cfg::typed_value(limits, text != nullptr ? text : "");
  // An entry that cannot be read ends here with its own verdict, so the setter never gets a number
  // that was not typed.
  if (!typed.verdict.ok) return typed.verdict;
  return cfg::set_weight_management_wing_percent_target(setup_change_set(), typed.stored);
}

// The message is copied on success as well, so no text from an earlier entry stays in the result.
void report(const cfg::ValidationResult& verdict, EditResult* result) {
  result->ok = verdict.ok;
  result->message = verdict.message;
}

}  // namespace

WeightMgmtAutoSetupScreen::WeightMgmtAutoSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  const auto rows = auto_setup_descriptors();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  // The headings fill the gaps between the button rows: the first starts at 190, where the second
  // row ends (96 + 94), and the second at 312, just below the gain row's end at 308.
  std::array<TextBoxDescriptor, kBoxes> boxes = {{
      auto_header(0, "Adjust Load Pin Calibration Gain", {0, 190, 538, 26}),
      auto_header(1, "Adjust Load Pin Calibration Offset", {0, 312, 538, 26}),
  }};
  set_text_boxes(boxes.data(), boxes_.data(), kBoxes);
}

WeightMgmtAutoSetupScreen::~WeightMgmtAutoSetupScreen() {
  // Undoes the registration made in show_screen, so the GUI data is not left with a pointer to a
  // destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void WeightMgmtAutoSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Weight Management Auto Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kAutoSetupMask, 0, 0, 0);
}

void WeightMgmtAutoSetupScreen::update(GuiData data, int first) {
  GtkWidget* widget = drawing_area();
  // Without GUI data the message's default instance is shown, so the code below needs no null
  // checks.
  const cfg::PlanterConfig& config = data ? data->config().config.config() : cfg::PlanterConfig::default_instance();
  const AutoWeight& wm = config.weight_management();
  // Only display_units 1 counts as metric; missing data or another value falls back to 0.
  const int units = data && data->display_config().display_units == 1 ? 1 : 0;
  const std::string hitch = cfg::hitch_mode_names.name(wm.hitch_mode()).translated();
  button(0).value_box().set_text(widget, TextArg(hitch.c_str()));
  // Starts at 1 because button 0 shows a name and was filled above.
  for (int i = 1; i < kButtons; ++i) {
    const AutoSetupRow& r = kAutoSetupRows[i];
    // Past button 0 the one row without a getter is the wing percent, so null stands for that
    // field here.
    const float value = r.value != nullptr ? (wm.*r.value)() : static_cast<float>(wm.wing_percent_target());
    // The value is passed unconverted; the button's format from auto_format carries the factor,
    // and converting here as well would apply it twice.
    button(i).value_box().set_float_value(widget, units, 1, value);
  }
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// With the editor closed, the enter key gets a blank label and the arrows are cleared, in keeping
// with browse_enter and scroll, which do nothing.
void WeightMgmtAutoSetupScreen::update_enter_label() {
  if (selection_window().is_open()) {
    update_nav_buttons();
    return;
  }
  set_enter_button(1, 0, TextArg(" "));
  set_up_button(TextArg(), 0, 0);
  set_down_button(TextArg(), 0, 0);
}

void WeightMgmtAutoSetupScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const GuiData model = gui_data();
  // A reference into the configuration, not a copy, so the model is held in a local for the length
  // of the method.
  const AutoWeight& wm = model ? model->config().config.config().weight_management()
                               : cfg::PlanterConfig::default_instance().weight_management();
  const bool metric = metric_display();
  if (item == kHitchModeItem) {
    editor.open(item, selection_mode::kGrid, TextSpec{0, "Hitch Mode Select", nullptr}.translated(), -1, -1);
    // Has to follow open(), which sets up the window for this item; the current mode is passed so
    // that it can be marked in the list. The keys filled in here are what apply_choice reads back
    // by row.
    fill_selection_from_names(editor, cfg::hitch_mode_names, wm.hitch_mode());
  } else if (item > kHitchModeItem && item <= kLastItem) {
    std::string text;
    // The title of the last item, which has no row to take one from; the other items replace it.
    const char* title = "Max Weight Off Planter";
    if (item == kWingPercentItem) {
      title = kAutoSetupRows[item - 1].title;
      // An integer without a unit, so it skips the conversion and the rounding used for the
      // floats.
      text = std::to_string(wm.wing_percent_target());
    } else if (item == kLastItem) {
      // Handled before the row lookup, since item - 1 would be one past the last row.
      text = auto_number("0", metric ? wm.max_force_off_planter() * auto_weight_factor() : wm.max_force_off_planter());
    } else {
      const AutoSetupRow& r = kAutoSetupRows[item - 1];
      title = r.title;
      double value = (wm.*r.value)();
      // The pad must start from the figure the button shows, so weights and pressures are
      // converted for a metric display. Gains have no unit and stay as they are.
      if (metric && r.unit == AutoUnit::kWeight) value *= auto_weight_factor();
      if (metric && r.unit == AutoUnit::kPressure) value *= auto_pressure_factor();
      text = auto_number(r.unit == AutoUnit::kGain ? "3" : "0", value);
    }
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    // The text goes in after the pad is open, so that opening cannot replace it.
    editor.set_edit_text(-1, text.c_str());
  } else {
    // Any other item, 0 among them, closes the editor.
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  // Comes last because the labels depend on whether the window is now open.
  update_enter_label();
}

bool WeightMgmtAutoSetupScreen::metric_display() const {
  const GuiData data = gui_data();
  return data && data->display_config().display_units == 1;
}

void WeightMgmtAutoSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kAutoSetupPanelStyle, 0);
  if (selection_window().is_open()) {
    // An open editor takes the place of the buttons and the rule. When its draw returns true the
    // key labels are refreshed, and the frame is still drawn over it.
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  // Saving and restoring keeps the colour and line width of the rule from affecting what is drawn
  // next.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_set_line_width(cr, kAutoSetupRuleWidth);
  cairo_move_to(cr, kConfigContent.x, kConfigContent.y + kAutoSetupRuleY);
  cairo_line_to(cr, kConfigContent.x + kConfigContent.w, kConfigContent.y + kAutoSetupRuleY);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn after the rule, so the buttons cover it where they overlap.
  draw_setting_buttons(cr);
  draw_frame(cr);
}

void WeightMgmtAutoSetupScreen::back() { back_from_setup_editor(*this); }

int WeightMgmtAutoSetupScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  // A touch outside the list or for another item changes nothing: the item is returned and the
  // result stays as it was.
  if (item != kHitchModeItem || row < 0) return item;
  // The row is only a position in the list; the mode is the key stored with it by
  // fill_selection_from_names.
  const int key = selection_window().item_value(row);
  if (key < kAutoSetupFirstHitchMode || key > kAutoSetupLastHitchMode) return item;
  const cfg::ValidationResult verdict =
      cfg::set_weight_management_hitch_mode(setup_change_set(), static_cast<AutoHitchMode>(key));
  report(verdict, result);
  // Returns 0 when the value was stored and the item when it was refused, as apply_value does.
  return verdict.ok ? 0 : item;
}

int WeightMgmtAutoSetupScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  // The hitch mode is item 1 and is chosen from the grid, so typed entries start at 2.
  if (item < kAutoSetupFirstNumberItem || item > kLastItem) return 0;
  const AutoSetupField* field = auto_setup_field(item);
  // Item 9 finds the left wing gain and is read with 3 decimals, item 5 finds a pressure with 0,
  // and item 4 finds nothing and goes to the integer path.
  const cfg::ValidationResult verdict =
      field != nullptr ? store_weight_mgmt_entry(text, auto_pad_decimals(item), field->limits, field->setter)
                       : store_wing_percent(text);
  report(verdict, result);
  return verdict.ok ? 0 : item;
}

void WeightMgmtAutoSetupScreen::browse_enter() {}
int WeightMgmtAutoSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
