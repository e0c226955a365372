/*
 * Edits the settings of the Kalvorn applied force and air purge tests, plus two switches that turn
 * diagnostics and a popup off or on. One table describes the number settings and drives the button
 * layout, the shown values, the number pad and the storing, so a new setting is mainly a new table
 * row. Items count from 1 in table order, and item 0 means that no number is being edited, which
 * is when the switches respond. Edits go out through a change set, and the buttons are refreshed
 * from the configuration by update.
 */
#include "gui/planter_setup/calibrations/config_kalvorn_health_checks_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/service_grid.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Kalvorn = veltrin::config::PlanterConfig_Kalvorn;
using S = ConfigKalvornHealthChecksScreen;

constexpr uint32_t kHealthSettingsMask = 0x8 | 0x400 | 0x1000 | 0x40000 | 0x4000000;
constexpr int32_t kHealthSettingsStyle = 10;
constexpr int kHealthSettingsSystemsTab = 1;
constexpr int32_t kHealthSettingsAdvancedWindow = 169;
constexpr RgbColor kHealthSettingsYellow{1, 1, 0};

// One number entry: its button, title, decimals, whether it is a pressure
// (psi, kPa in metric units), the stored value and its operation.
struct HealthEntry {
  int32_t button;
  const char* label;
  const char* title;
  int decimals;
  bool pressure;
  // Reads the value as the configuration holds it; a pressure is in psi whatever the display units
  // are.
  float (*stored)(const Kalvorn&);
  ValidationResult (*store)(ChangeSet<CTPlanterConfig>, float);
  veltrin::config::ValueLimits<float> (*limits)();
};

// An entry's position gives its item number, position 0 being item 1, while the first field places
// it on the grid. The two are independent: button 10 belongs to item 5. The decimals must stay
// within 0 to 2, because they also index the three formats in health_settings_buttons.
const HealthEntry kHealthEntries[S::kLastEntry] = {
    {4, "Applied Force\nTest\nHold Pressure", "Applied Force Test Hold Pressure", 0, true,
     [](const Kalvorn& k) { return k.applied_force_test().hold_pressure(); },
     veltrin::config::set_kalvorn_applied_force_test_hold_pressure,
     &veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_hold_pressure_limits},
    {5, "Applied Force\nTest\nLift Delay Time", "Applied Force Test Lift Delay Time", 1, false,
     [](const Kalvorn& k) { return k.applied_force_test().lift_delay_time(); },
     veltrin::config::set_kalvorn_applied_force_test_lift_delay_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_lift_delay_time_limits},
    {6, "Applied Force\nTest\nRamp Time", "Applied Force Test Ramp Time", 1, false,
     [](const Kalvorn& k) { return k.applied_force_test().ramp_time(); },
     veltrin::config::set_kalvorn_applied_force_test_ramp_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_ramp_time_limits},
    {7, "Applied Force\nTest\nRow Delay Time", "Applied Force Test Row Delay Time", 1, false,
     [](const Kalvorn& k) { return k.applied_force_test().row_delay_time(); },
     veltrin::config::set_kalvorn_applied_force_test_row_delay_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_row_delay_time_limits},
    {10, "Advanced Applied\nForce Test\nRamp Time", "Advanced Applied Force Test Ramp Time", 1, false,
     [](const Kalvorn& k) { return k.applied_force_test().advanced_test_ramp_time(); },
     veltrin::config::set_kalvorn_applied_force_test_advanced_test_ramp_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_advanced_test_ramp_time_limits},
    {12, "Air Purge Test\nHold Pressure", "Air Purge Test Hold Pressure", 0, true,
     [](const Kalvorn& k) { return k.air_purge_test().hold_pressure(); },
     veltrin::config::set_kalvorn_air_purge_test_hold_pressure,
     &veltrin::config::PlanterConfig_Kalvorn_CTAirPurgeTest_hold_pressure_limits},
    {13, "Air Purge Test\nHold Time", "Air Purge Test Hold Time", 2, false,
     [](const Kalvorn& k) { return k.air_purge_test().hold_time(); },
     veltrin::config::set_kalvorn_air_purge_test_hold_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAirPurgeTest_hold_time_limits},
    {14, "Air Purge Test\nRamp Time", "Air Purge Test Ramp Time", 2, false,
     [](const Kalvorn& k) { return k.air_purge_test().ramp_time(); },
     veltrin::config::set_kalvorn_air_purge_test_ramp_time,
     &veltrin::config::PlanterConfig_Kalvorn_CTAirPurgeTest_ramp_time_limits},
};

// kPa per psi, the limits' metric factor of the test pressures.
double health_pressure_factor() {
  // Taken from the hold pressure of the applied force test but used for the air purge pressure
  // too, so both are converted alike.
  return veltrin::config::PlanterConfig_Kalvorn_CTAppliedForceTest_hold_pressure_limits().factor;
}

// Works in two passes. The first gives every grid position a blank row, so positions without a
// setting are still valid buttons; the second fills in the rows that the table names.
std::array<SettingButtonDescriptor, S::kButtons> health_settings_buttons() {
  std::array<SettingButtonDescriptor, S::kButtons> rows{};
  for (int i = 0; i < S::kButtons; ++i) {
    rows[static_cast<std::size_t>(i)] = {
        i, kHealthSettingsStyle, service_grid_cell(i), TextArg(), TextArg(), 0, {}, -1, -1, 0, nullptr, 0};
  }
  // These two labels are only a starting text; update replaces them according to the stored flags.
  rows[S::kDiagnosticsButton].label = TextSpec{0, "Disable\nApplied Force\nDiagnostics", nullptr};
  rows[S::kSupplyPopupButton].label = TextSpec{0, "Disable\nLow Supply\nPressure\nPopup", nullptr};
  const auto pressure = static_cast<float>(health_pressure_factor());
  static constexpr const char* kFormats[] = {"%d", "%.1f", "%.2f"};
  // Starts at 1 because open_editor and apply_choice take 0 to mean no number entry, hence the
  // item - 1 when indexing the table.
  for (int item = 1; item <= S::kLastEntry; ++item) {
    const HealthEntry& entry = kHealthEntries[item - 1];
    SettingButtonDescriptor& row = rows[static_cast<std::size_t>(entry.button)];
    row.label = TextSpec{0, entry.label, nullptr};
    row.layout = 1;
    // The two scales and two suffixes are for the psi and metric displays. Times use a scale of 1
    // and " sec" in both, so switching units changes only the pressures.
    row.value_format = {TextArg(kFormats[entry.decimals]),
                        TextArg(),
                        0.0f,
                        entry.pressure ? pressure : 1.0f,
                        TextSpec{0, entry.pressure ? " psi" : " sec", nullptr},
                        TextSpec{0, entry.pressure ? " kPa" : " sec", nullptr},
                        TextArg()};
    row.target_item = item;
  }
  return rows;
}

void set_health_toggle(SettingButton& button, GtkWidget* widget, const char* text, bool yellow) {
  button.label_box().set_colors(kBoxGrey, yellow ? kHealthSettingsYellow : kWhite);
  button.label_box().set_text(widget, TextArg(TextSpec{0, text, nullptr}));
}

}  // namespace

ConfigKalvornHealthChecksScreen::ConfigKalvornHealthChecksScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = health_settings_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

ConfigKalvornHealthChecksScreen::~ConfigKalvornHealthChecksScreen() {
  // Ends the subscription so that no later change is delivered to a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default configuration when there is no data, so callers can read settings
// without a null test. The reference points into shared data and is meant for use on the spot, not
// for keeping.
const PlanterConfig& ConfigKalvornHealthChecksScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigKalvornHealthChecksScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Kalvorn Advanced Setup", nullptr});
  set_tab_bar(1, kHealthSettingsSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kHealthSettingsMask, 0, 0, 0);
}

void ConfigKalvornHealthChecksScreen::update(GuiData data, int first) {
  // Without data the last known units stay in force.
  if (data) metric_ = data->display_config().display_units == 1;
  const Kalvorn& kalvorn = config().kalvorn();
  GtkWidget* widget = drawing_area();
  // The label names what a press will do, not the present state: while diagnostics are disabled
  // the button offers "Enable".
  if (kalvorn.disable_applied_force_diagnostics()) {
    set_health_toggle(button(kDiagnosticsButton), widget, "Enable\nDown Force\nDiagnostics", false);
  } else {
    set_health_toggle(button(kDiagnosticsButton), widget, "Disable\nDown Force\nDiagnostics", true);
  }
  if (kalvorn.disable_low_supply_pressure_popup()) {
    set_health_toggle(button(kSupplyPopupButton), widget, "Enable\nLow Supply\nPressure\nPopup", true);
  } else {
    set_health_toggle(button(kSupplyPopupButton), widget, "Disable\nLow Supply\nPressure\nPopup", false);
  }
  const int units = metric_ ? 1 : 0;
  for (const HealthEntry& entry : kHealthEntries) {
    TextBox& value = button(entry.button).value_box();
    const float stored = entry.stored(kalvorn);
    if (entry.pressure) {
      // Truncated; a damaged value beyond the 32-bit range shows 0.
      const bool fits = stored > -2147483648.0f && stored < 2147483648.0f;
      // The stored psi goes in unconverted, and units selects the scale and suffix from the
      // button's format. The range test is needed because converting an oversized float to an
      // integer is undefined in C++; NaN fails both comparisons and also gives 0. A stored 35.9 is
      // passed on as 35.
      value.set_int_value(widget, units, 1, fits ? static_cast<int32_t>(stored) : 0);
    } else {
      value.set_float_value(widget, units, 1, stored);
    }
  }
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// An open editor takes over the content area, so the tab bar and the buttons are left out until it
// closes.
void ConfigKalvornHealthChecksScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kHealthSettingsStyle, 0);
    // The editor's draw can report a change that affects the navigation labels, which are then
    // refreshed in the same pass.
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  // Paints a background at every grid position first, including the ones without a setting, and
  // the real buttons then go on top.
  for (const SettingButton& b : buttons_) draw_button(cr, b.rect(), kHealthSettingsStyle, 0);
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
}

void ConfigKalvornHealthChecksScreen::update_enter_label() { update_nav_buttons(); }

void ConfigKalvornHealthChecksScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  // Keeps the table index in range: item 0 would otherwise read the entry before the first. Such
  // an item closes the editor.
  if (item < 1 || item > kLastEntry) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  const HealthEntry& entry = kHealthEntries[item - 1];
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, entry.title, nullptr}.translated(), -1, -1);
  const float stored = entry.stored(config().kalvorn());
  // Large enough for any finite float at two decimals: 39 digits, a sign, the point and the
  // decimals come to 43 characters plus the terminator.
  char text[48];
  if (entry.pressure) {
    // The pad starts from the value in the displayed units, so a pressure is converted here by
    // hand. At about 6.895 kPa per psi, 20 psi becomes 137.9 and the pad opens with "137". The
    // upper bound is 2 to the power 32, the first value that no longer fits the unsigned
    // conversion.
    const double shown = metric_ ? stored * health_pressure_factor() : stored;
    // Truncated to a whole number; a damaged negative or huge one shows 0.
    const bool whole = shown >= 0.0 && shown < 4294967296.0;
    std::snprintf(text, sizeof text, "%u", whole ? static_cast<uint32_t>(shown) : 0U);
  } else {
    // The precision comes from the table, so a hold time of 1.5 opens as "1.50" and a ramp time of
    // 1.5 with one decimal as "1.5".
    std::snprintf(text, sizeof text, "%.*f", entry.decimals, static_cast<double>(stored));
  }
  editor.set_edit_text(-1, text);
  update_enter_label();
}

int ConfigKalvornHealthChecksScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                  EditResult* result) {
  // While a number is being edited the switches ignore presses.
  if (item != 0) return item;
  const Kalvorn& kalvorn = config().kalvorn();
  if (button_index == kDiagnosticsButton) {
    // Writes the opposite of the flag now in the configuration. The label is not touched here; it
    // follows when update next reads the stored flag.
    edit_outcome(veltrin::config::set_kalvorn_disable_applied_force_diagnostics(
                     setup_change_set(), !kalvorn.disable_applied_force_diagnostics()),
                 0, result);
  } else if (button_index == kSupplyPopupButton) {
    edit_outcome(veltrin::config::set_kalvorn_disable_low_supply_pressure_popup(
                     setup_change_set(), !kalvorn.disable_low_supply_pressure_popup()),
                 0, result);
  }
  return item;
}

// Works from the typed text and ignores the already parsed numbers, so that limits and rounding
// are judged in one place. A missing text counts as empty.
int ConfigKalvornHealthChecksScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item < 1 || item > kLastEntry) return item;
  const HealthEntry& entry = kHealthEntries[item - 1];
  // Judged at the decimals the pad shows.
  veltrin::config::ValueLimits<float> limits = entry.limits();
  // entry.limits() returns its result by value, so the changed decimals affect this entry alone
  // and not the shared limits.
  limits.set_decimals(entry.decimals);
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
  // A refused value is reported and never reaches the change set. An accepted one can still be
  // refused by the store operation, whose verdict goes through the same edit_outcome call.
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  return edit_outcome(entry.store(setup_change_set(), typed.stored), item, result);
}

void ConfigKalvornHealthChecksScreen::back() { back_from_setup_editor(*this); }
void ConfigKalvornHealthChecksScreen::browse_enter() { show_previous_window(1); }
// Up leads to the advanced window, while Enter returns to the previous one.
void ConfigKalvornHealthChecksScreen::browse_up() { show_window(kHealthSettingsAdvancedWindow, 0, 0, 1, -1); }
int ConfigKalvornHealthChecksScreen::scroll(int, int) { return 0; }

}  // namespace Gui
