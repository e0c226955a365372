/*
 * Presents the drive control's tuning values as two pages of buttons driven by one table. Each
 * table row holds a button's place and texts, its editor item, and the functions that give its
 * limits, read it and write it, so update(), open_editor() and apply_value() need no case per
 * value. The exceptions are the whole-number row, which has no float limits, and the response mode
 * item, a list that sets two values at once. Both pages share the same coordinates, so show_page()
 * switches button styles to show one and hide the other. Buttons convert to metric, while the pad
 * works in stored units.
 */
#include "gui/lintrel/setup/config_lintrel_hidden_screen.h"

#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/lintrel_editor_back.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using LintrelHidden = ConfigLintrelHiddenScreen;

constexpr uint32_t kHiddenLintrelMask = 0x1400;
constexpr int kHiddenLintrelStyle = 10;
constexpr int kHiddenLintrelValueLayout = 1;
constexpr int kHiddenLintrelTextColour = 0;
constexpr int kHiddenLintrelActiveColour = 8;
constexpr int kHiddenIntegerItem = 24;
constexpr double kHiddenMetresPerFoot = 0.3048;

using HiddenRead = double (*)(const PlanterConfig&);
using HiddenWrite = ValidationResult (*)(ChangeSet<CTPlanterConfig>, double);

// One tuning value: its button, editor item and operation.
struct HiddenValueRow {
  // Index into buttons_, which also decides the page: 20 and above are on page 2. The indices have
  // gaps, filled by kHiddenBlankRows.
  int32_t button;
  Point at;
  const char* label;
  const char* format;  // of the value line and the editor's initial text
  const char* units;
  const char* metric_units;
  // Used by the button's value line in metric display; the pad ignores it. It is 1 where both unit
  // systems share a unit.
  double factor;
  // Key for hidden_row_of_item(), so it must be unique, must not be 0 (no editor) and must not be
  // 25, the response mode item. It is not the button index: button 24 opens item 22 and button 23
  // opens item 24.
  int32_t item;
  const char* title;
  veltrin::config::ValueLimits<float> (*limits)();  // null: the whole-number row
  // A double carries both float and int32_t values exactly, so one signature serves the decimal
  // rows and the whole-number row.
  HiddenRead read;
  HiddenWrite write;
};

// Supplies the last three fields of a row, limits, read and write, from one field name. For
// stop_vrd_speed it names PlanterConfig_CTLintrel_stop_vrd_speed_limits, reads
// lintrel().stop_vrd_speed() and calls set_lintrel_stop_vrd_speed(). The argument must therefore
// match the configuration's field name letter for letter. The lambdas capture nothing, which lets
// them convert to the plain function pointers of the row.
#define ORV_LINTREL_FLOAT(field)                                                          \
  &veltrin::config::PlanterConfig_CTLintrel_##field##_limits,                             \
      [](const PlanterConfig& c) { return static_cast<double>(c.lintrel().field()); },    \
      [](ChangeSet<CTPlanterConfig> h, double v) {                                        \
        return veltrin::config::set_lintrel_##field(std::move(h), static_cast<float>(v)); \
      }

// Positions start again at (0, 0) with button 20, the first of page 2. Two rows are written out
// without the macro: the radar speed, which lives under the sensors and not under lintrel(), and
// the integral threshold, which is an integer.
const HiddenValueRow kHiddenValueRows[] = {
    {0,
     {0, 0},
     "Minimum\nRadar Speed",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     1,
     "Minimum Radar Speed",
     &veltrin::config::PlanterConfig_PlanterSensors_CTRadar_min_speed_limits,
     [](const PlanterConfig& c) { return static_cast<double>(c.sensors().radar().min_speed()); },
     [](ChangeSet<CTPlanterConfig> h, double v) {
       return veltrin::config::set_planter_sensors_radar_min_speed(std::move(h), static_cast<float>(v));
     }},
    {1,
     {135, 0},
     "Radar Speed\nMin Accel",
     "%.2f",
     " ft/s^2",
     " m/s^2",
     kHiddenMetresPerFoot,
     2,
     "Radar Speed Min Accel",
     ORV_LINTREL_FLOAT(min_accel_to_use_radar_speed)},
    {2,
     {270, 0},
     "Start\nVRD Speed",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     3,
     "Start VRD Speed",
     ORV_LINTREL_FLOAT(start_vrd_speed)},
    {3,
     {405, 0},
     "Stop\nVRD Speed",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     4,
     "Stop VRD Speed",
     ORV_LINTREL_FLOAT(stop_vrd_speed)},
    {4,
     {0, 86},
     "Min Motor\nrev/sec",
     "%.2f",
     " rev/sec",
     " rev/sec",
     1,
     5,
     "Min Motor rev/sec",
     ORV_LINTREL_FLOAT(min_motor_rev_per_sec)},
    {5, {135, 86}, "PWM per\nRPS", "%.2f", "", "", 1, 6, "PWM per RPS", ORV_LINTREL_FLOAT(pwm_per_rps)},
    {6,
     {270, 86},
     "PWM Min\nDuty Cycle",
     "%.2f",
     " %",
     " %",
     1,
     7,
     "PWM Min Duty Cycle",
     ORV_LINTREL_FLOAT(pwm_min_duty_cycle)},
    {7,
     {405, 86},
     "PWM Max\nDuty Cycle",
     "%.2f",
     " %",
     " %",
     1,
     8,
     "PWM Max Duty Cycle",
     ORV_LINTREL_FLOAT(pwm_max_duty_cycle)},
    {8,
     {0, 172},
     "Proportional\nConstant",
     "%.3f",
     "",
     "",
     1,
     9,
     "Proportional Constant",
     ORV_LINTREL_FLOAT(proportional_constant)},
    {9,
     {135, 172},
     "Integral\nConstant",
     "%.3f",
     "",
     "",
     1,
     10,
     "Integral Constant",
     ORV_LINTREL_FLOAT(integral_constant)},
    {10,
     {270, 172},
     "Differential\nConstant",
     "%.3f",
     "",
     "",
     1,
     11,
     "Differential Constant",
     ORV_LINTREL_FLOAT(differential_constant)},
    {11,
     {405, 172},
     "Early Start\nVelocity",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     12,
     "Early Start Velocity",
     ORV_LINTREL_FLOAT(early_start_velocity)},
    {13,
     {135, 258},
     "Early Start\nMin Active",
     "%.2f",
     " sec",
     " sec",
     1,
     13,
     "Early Start Min Active",
     ORV_LINTREL_FLOAT(early_start_min_active_time)},
    {14,
     {270, 258},
     "Disbl Early St\nVel Min Time",
     "%.2f",
     " sec",
     " sec",
     1,
     14,
     "Disbl Early St Vel Min Time",
     ORV_LINTREL_FLOAT(disable_early_start_vel_min_time)},
    {15,
     {405, 258},
     "At Speed\nAccel Thresh",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     15,
     "At Speed Acceleration Thresh",
     ORV_LINTREL_FLOAT(at_speed_accel_threshold)},
    {16,
     {0, 344},
     "Max Stop VRD\nAccel Speed",
     "%.2f",
     " ft/s",
     " m/s",
     kHiddenMetresPerFoot,
     16,
     "Max Stop VRD Acceleration Speed",
     ORV_LINTREL_FLOAT(max_stop_vrd_accel_speed)},
    {17,
     {135, 344},
     "Speed Spike\nFiltering",
     "%.2f",
     " rev/sec",
     " rev/sec",
     1,
     17,
     "Speed Spike Filtering",
     ORV_LINTREL_FLOAT(seed_spike_filtering)},
    {20,
     {0, 0},
     "Wait for\nVelocity Time",
     "%.2f",
     " sec",
     " sec",
     1,
     18,
     "Wait for Velocity Time",
     ORV_LINTREL_FLOAT(wait_for_velocity_time)},
    {21,
     {135, 0},
     "Velocity Only\nStart Time",
     "%.2f",
     " sec",
     " sec",
     1,
     19,
     "Velocity Only Start Time",
     ORV_LINTREL_FLOAT(velocity_only_start_time)},
    {22,
     {270, 0},
     "Clutch Active\nDuty Cycle",
     "%.0f",
     "%",
     "%",
     1,
     20,
     "Clutch Active Duty Cycle",
     ORV_LINTREL_FLOAT(clutch_active_duty_cycle)},
    {23,
     {405, 0},
     "Accel Integ\nThresh ",
     "%d",
     "",
     "",
     1,
     kHiddenIntegerItem,
     "Acceleration Integral Threshold",
     nullptr,
     [](const PlanterConfig& c) { return static_cast<double>(c.lintrel().accel_integral_threshold()); },
     [](ChangeSet<CTPlanterConfig> h, double v) {
       // The cast loses nothing, since apply_value() passes an int32_t that was merely widened to
       // double.
       return veltrin::config::set_lintrel_accel_integral_threshold(std::move(h), static_cast<int32_t>(v));
     }},
    {24,
     {0, 86},
     "Startup\nPWM Bump",
     "%.0f",
     "%",
     "%",
     1,
     22,
     "Startup PWM Bump Percent",
     ORV_LINTREL_FLOAT(startup_pwm_bump_pct)},
    {25,
     {135, 86},
     "Startup\nPWM Hold",
     "%.0f",
     "%",
     "%",
     1,
     23,
     "Startup PWM Hold Percent",
     ORV_LINTREL_FLOAT(startup_pwm_hold_pct)},
};

#undef ORV_LINTREL_FLOAT

// The blank tiles and the panel of page 2.
struct HiddenBlankRow {
  int32_t button;
  Rect rect;
};
// With the 23 value rows these six entries account for all 29 buttons; an index in neither table
// would keep an empty rectangle. Button 28 is the panel, spanning the full width from 172 down to
// 430, the height of the three lower tile rows.
constexpr HiddenBlankRow kHiddenBlankRows[] = {{12, {0, 258, 133, 84}},   {18, {270, 344, 133, 84}},
                                               {19, {405, 344, 133, 84}}, {26, {270, 86, 133, 84}},
                                               {27, {405, 86, 133, 84}},  {28, {0, 172, 540, 258}}};

// A decimal row's limits in the stored unit its pad shows, at the decimals
// of its "%.Nf" format.
veltrin::config::ValueLimits<float> hidden_row_limits(const HiddenValueRow& row) {
  // Reads the digit out of the format: "%.3f" gives 3 decimals and "%.0f" gives 0. For a format
  // such as "%d" the test stops at the second character, before it could read past the end of the
  // string.
  const char* f = row.format;
  const bool fixed = f[0] == '%' && f[1] == '.' && f[2] >= '0' && f[2] <= '9' && f[3] == 'f';
  // Calls row.limits, so the whole-number row, where it is null, must not be passed in; both
  // callers test for that first.
  return veltrin::config::in_stored_units(row.limits()).set_decimals(fixed ? f[2] - '0' : 0);
}

// Returns a pointer into the constant table, or null for an item without a row, such as 0, 21 or
// the response mode item 25.
const HiddenValueRow* hidden_row_of_item(int item) {
  for (const HiddenValueRow& row : kHiddenValueRows) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

int hidden_page_of(int button) { return button < LintrelHidden::kFirstPageTwoButton ? 1 : 2; }

// Runs in three passes whose order matters: blank defaults for all buttons, then the value rows on
// top, then rectangles for the blank tiles. Defaults applied later would wipe out the rest.
std::array<SettingButtonDescriptor, LintrelHidden::kButtons> hidden_buttons() {
  std::array<SettingButtonDescriptor, LintrelHidden::kButtons> rows{};
  for (int i = 0; i < LintrelHidden::kButtons; ++i) {
    rows[static_cast<std::size_t>(i)] = {
        i, kHiddenLintrelStyle, {}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, 0, nullptr, 0};
  }
  for (const HiddenValueRow& row : kHiddenValueRows) {
    SettingButtonDescriptor& d = rows[static_cast<std::size_t>(row.button)];
    d.rect = {row.at.x, row.at.y, 133, 84};
    d.label = TextSpec{0, row.label, nullptr};
    d.layout = kHiddenLintrelValueLayout;
    d.value_format = {TextArg(row.format),       TextArg(), 0.0f, static_cast<float>(row.factor), TextArg(row.units),
                      TextArg(row.metric_units), TextArg()};
    d.target_item = row.item;
  }
  for (const HiddenBlankRow& row : kHiddenBlankRows) rows[static_cast<std::size_t>(row.button)].rect = row.rect;
  return rows;
}

// Exact float comparison is workable because apply_choice() stores these same literals. Both must
// match; a pair tuned by hand, say 4.0 with 0.25, does not count as relaxed.
bool hidden_relaxed(const PlanterConfig& config) {
  return config.lintrel().pwm_per_rps() == 4.0f && config.lintrel().proportional_constant() == 0.2f;
}

}  // namespace

ConfigLintrelHiddenScreen::ConfigLintrelHiddenScreen(int32_t window_id) : ConfigScreen(window_id) {
  static const std::array<SettingButtonDescriptor, kButtons> rows = hidden_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  // Hides the page 2 buttons from the start, as page_ begins at 1. No widget exists yet, hence the
  // null.
  for (int i = 0; i < kButtons; ++i) {
    buttons_[static_cast<std::size_t>(i)].set_style(
        nullptr, hidden_page_of(i) == page_ ? kHiddenLintrelStyle : kHiddenButtonStyle, 0);
  }
}

ConfigLintrelHiddenScreen::~ConfigLintrelHiddenScreen() {
  // Ends the subscription made in show_screen(), so no update is sent to a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigLintrelHiddenScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigLintrelHiddenScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Lintrel Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kHiddenLintrelMask, 0, 0, 0);
  // page_ is not reset, so the screen comes back on the page it was left on.
  show_page(page_);
}

// Restyles all buttons, since those of the other page occupy the same places, and then recolours
// the arrows through update_enter_label(). The redraw is skipped while there is no drawing area.
void ConfigLintrelHiddenScreen::show_page(int page) {
  page_ = page;
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < kButtons; ++i) {
    button(i).set_style(widget, hidden_page_of(i) == page_ ? kHiddenLintrelStyle : kHiddenButtonStyle, 0);
  }
  update_enter_label();
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigLintrelHiddenScreen::update(GuiData data, int redraw) {
  if (data) metric_ = data->display_config().display_units == 1;
  GtkWidget* widget = drawing_area();
  const int units = metric_ ? 1 : 0;
  const PlanterConfig& c = config();
  // Fills the values of both pages, including the hidden one, so show_page() can switch without
  // reading the configuration again.
  for (const HiddenValueRow& row : kHiddenValueRows) {
    TextBox& value = button(row.button).value_box();
    // This row's format is "%d", which takes an integer, so it cannot share the float path.
    if (row.item == kHiddenIntegerItem) {
      value.set_int_value(widget, units, 1, static_cast<int32_t>(row.read(c)));
    } else {
      value.set_float_value(widget, units, 1, static_cast<float>(row.read(c)));
    }
  }
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigLintrelHiddenScreen::update_enter_label() {
  update_nav_buttons();
  // With an editor active the labels set by update_nav_buttons() are left alone.
  if (selection_window().active_item() != 0) return;
  set_enter_button(kHiddenLintrelTextColour, 0, TextSpec{0, "Enter", nullptr});
  // The active colour marks the arrow that leads to the other page: Up on page 2, Down on page 1.
  set_up_button(TextArg(), page_ == 2 ? kHiddenLintrelActiveColour : kHiddenLintrelTextColour, 0);
  set_down_button(TextArg(), page_ == 1 ? kHiddenLintrelActiveColour : kHiddenLintrelTextColour, 0);
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigLintrelHiddenScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // Must come before the table lookup, which has no row for this item and would close the editor.
  if (item == kResponseModeItem) {
    editor.open(item, selection_mode::kGrid, TextSpec{0, "Response Mode", nullptr}.translated(), -1, -1);
    editor.add_item(TextSpec{0, "Normal", nullptr}.translated());
    editor.add_item(TextSpec{0, "Relaxed", nullptr}.translated());
    // Relaxed is added last, so select_last() picks it, and it is row 1, the index apply_choice()
    // tests. Reordering the two entries would break both.
    if (hidden_relaxed(config())) editor.select_last();
    update_enter_label();
    return;
  }
  const HiddenValueRow* row = hidden_row_of_item(item);
  if (row == nullptr) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, row->title, nullptr}.translated(), -1, -1);
  // The pad starts from the stored value whatever metric_ says: a button showing 3.05 m/s opens on
  // its 10 ft/s. The whole-number row is formatted directly, as hidden_row_limits() cannot take
  // it.
  const std::string text = row->limits == nullptr
                               ? format_with_number(TextArg(row->format), static_cast<int>(row->read(config())))
                               : veltrin::config::shown_value(hidden_row_limits(*row), row->read(config())).text;
  editor.set_edit_text(-1, text.c_str());
  update_enter_label();
}

int ConfigLintrelHiddenScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  // A negative row means no list entry was chosen, so nothing is stored.
  if (item != kResponseModeItem || row < 0) return item;
  const bool relaxed = row == 1;
  // Both values in one change set: a refusal of either keeps neither.
  const ChangeSet<CTPlanterConfig> handle = setup_change_set();
  // Relaxed stores 4.0 and 0.2, Normal 8.5 and 0.3. The second setter runs just when the first
  // succeeded, and a failure of either is recorded on the shared handle, so that a first value
  // already set is not kept alone.
  ValidationResult verdict = veltrin::config::set_lintrel_pwm_per_rps(handle, relaxed ? 4.0f : 8.5f);
  if (verdict.ok) verdict = veltrin::config::set_lintrel_proportional_constant(handle, relaxed ? 0.2f : 0.3f);
  if (!verdict.ok) handle.fail_with(verdict);
  return edit_outcome(verdict, item, result);
}

int ConfigLintrelHiddenScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  // Enter on the response mode list closes it; only a chosen row stores.
  if (item == kResponseModeItem) return 0;
  const HiddenValueRow* row = hidden_row_of_item(item);
  if (row == nullptr) return item;
  const std::string_view typed_text = text != nullptr ? text : "";
  // Null float limits mark the whole-number row, which is parsed as int32_t against its own
  // limits.
  if (row->limits == nullptr) {
    const veltrin::config::TypedValue<int32_t> typed = veltrin::config::typed_value(
        veltrin::config::PlanterConfig_CTLintrel_accel_integral_threshold_limits(), typed_text);
    if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
    return edit_outcome(row->write(setup_change_set(), typed.stored), item, result);
  }
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(hidden_row_limits(*row), typed_text);
  // Refused text returns here, before setup_change_set() is called, so a change set is requested
  // just for an accepted number.
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  return edit_outcome(row->write(setup_change_set(), typed.stored), item, result);
}

void ConfigLintrelHiddenScreen::browse_enter() { show_previous_window(1); }

void ConfigLintrelHiddenScreen::browse_up() {
  // There is no wrap-around: Up on page 1 and Down on page 2 do nothing.
  if (page_ == 2) show_page(1);
}

void ConfigLintrelHiddenScreen::browse_down() {
  if (page_ == 1) show_page(2);
}

int ConfigLintrelHiddenScreen::scroll(int, int) { return 0; }

void ConfigLintrelHiddenScreen::back() { lintrel_editor_back(*this); }

void ConfigLintrelHiddenScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kHiddenLintrelStyle, 0);
  // Both tests are needed because open_editor() answers an unknown item by opening item 0 in
  // closed mode, and the buttons must be drawn then.
  if (selection_window().is_open() && selection_window().active_item() != 0) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
