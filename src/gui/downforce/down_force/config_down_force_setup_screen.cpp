/*
 * Runs the down-force setup page for the Kalvorn and Nimbrel systems: a grid of setting buttons,
 * and the lists and number pads that edit the settings behind them. update reads the units and the
 * system into metric_ and kalvorn_, which then steer the buttons shown, their values, the editors
 * and the setters. open_editor opens an editor by item number; apply_choice and apply_value take
 * the answer, store it through the config edits and return the item to go on with: the same one to
 * stay, another to follow, or 0 when done. Two actions wait for a popup and finish in
 * on_popup_answer.
 */
#include "gui/downforce/down_force/config_down_force_setup_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/edits/down_force/down_force_edits.h"
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/shared/service/service_grid.h"
#include "gui/shared/setup_data/down_force_setup_option_lists.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;
using cfg::PlanterConfig;
using cfg::ValidationResult;
using Setup = ConfigDownForceSetupScreen;

constexpr uint32_t kDownForceSetupMask = 0x400 | 0x800 | 0x40000 | 0x4000000 | 0x8000000;
constexpr int32_t kDownForceSetupStyle = 10;
constexpr int kDownForceSetupSystemsTab = 1;
constexpr int32_t kSetupLoadPinCalibrationWindow = 7;
constexpr int32_t kSetupPlanterConfigWindow = 21;
constexpr int32_t kSetupLiftSwitchCalibrationWindow = 47;
constexpr int32_t kSetupAirPurgeTestWindow = 117;
constexpr int32_t kSetupGyroZeroingWindow = 152;
constexpr int32_t kSetupKalvornAdvancedSetupWindow = 169;
constexpr int32_t kSetupPlanterConfigAirBagItem = 14;
// The row check list holds at most the 54 rows a row flag list holds.
constexpr int kDownForceSetupMaxRows = 54;
// Stands for "Other" in the hold time list. It is negative so that it can't match a number of
// seconds.
constexpr int32_t kSetupHoldTimeOther = -1;
constexpr int32_t kSetupHoldTimeChoices[] = {5, 10, 15, 20, 30, 45, 60};
// The minutes each Nimbrel health check takes: compressor, wiring and
// plumbing, leak, all.
constexpr int kSetupHealthCheckMinutes[] = {8, 2, 10, 20};
// The position in this list becomes the item's value and later indexes kSetupHealthCheckMinutes,
// so both arrays need the same order: value 2 is the leak check, at 10 minutes.
constexpr const char* kSetupHealthCheckNames[] = {"Compressor\nCheck", "Wiring and\nPlumbing Check", "Leak\nCheck",
                                                  "All"};

// kPdm does not depend on the down-force system; such a button follows the system information
// instead.
enum class Setup_Shown { kBoth, kKalvorn, kNimbrel, kPdm };

// A row's position in the table is its button index, and show_values addresses buttons by that
// number, so a row put in the middle would shift the values behind it. The cell is separate: two
// rows may share one if they are never visible together, as "Automatic Hold" for Nimbrel and the
// active rows for Kalvorn do in cell 3.
struct Setup_SetupButtonRow {
  const char* label;
  int cell;
  Setup_Shown shown;
  int32_t layout;
  int32_t window;
  int32_t item;
  int32_t param;
};

constexpr int32_t kSetupLabelAndValue = 1;

// The 18 buttons: label, grid cell, system shown for, layout and target.
constexpr Setup_SetupButtonRow kSetupSetupRows[Setup::kButtons] = {
    {"Row Unit\nLoad Sensor\nCalibration", 0, Setup_Shown::kBoth, kLabelOnlyLayout, kSetupLoadPinCalibrationWindow, -1,
     0},
    {"Lift Mode", 1, Setup_Shown::kKalvorn, kSetupLabelAndValue, -1, Setup::kLiftModeList, 0},
    {"Lift Switch\nCalibration", 2, Setup_Shown::kKalvorn, kLabelOnlyLayout, kSetupLiftSwitchCalibrationWindow, -1, 0},
    {"Automatic\nHold", 3, Setup_Shown::kNimbrel, kSetupLabelAndValue, -1, Setup::kAutoHoldList, 0},
    {"Active\nKalvorn\nControl Rows", 3, Setup_Shown::kKalvorn, kLabelOnlyLayout, -1, Setup::kActiveRowsList, 0},
    {"Zero Gyro", 4, Setup_Shown::kKalvorn, kLabelOnlyLayout, kSetupGyroZeroingWindow, -1, 0},
    {"Air Bag\nType", 4, Setup_Shown::kNimbrel, kSetupLabelAndValue, kSetupPlanterConfigWindow,
     kSetupPlanterConfigAirBagItem, 1},
    {"Tank Pressure\nTarget", 5, Setup_Shown::kNimbrel, kSetupLabelAndValue, -1, Setup::kTankPressureEntry, 0},
    {"Compressor\nType", 6, Setup_Shown::kNimbrel, kSetupLabelAndValue, -1, Setup::kCompressorTypeList, 0},
    {"Compressor\nDuty Cycle", 7, Setup_Shown::kNimbrel, kSetupLabelAndValue, -1, Setup::kDutyCycleEntry, 0},
    {"Hold Time", 8, Setup_Shown::kNimbrel, kSetupLabelAndValue, -1, Setup::kHoldTimeList, 0},
    {"Units", 9, Setup_Shown::kBoth, kSetupLabelAndValue, -1, Setup::kForceUnitsList, 0},
    {"Minimum\nApplied Force", 10, Setup_Shown::kBoth, kSetupLabelAndValue, -1, Setup::kMinimumForceEntry, 0},
    {"Maximum\nApplied Force", 11, Setup_Shown::kBoth, kSetupLabelAndValue, -1, Setup::kMaximumForceEntry, 0},
    {"Air\nPurge\nTest", 12, Setup_Shown::kKalvorn, kLabelOnlyLayout, kSetupAirPurgeTestWindow, 0, 0},
    {"PDM Mounting\nLocation", 13, Setup_Shown::kPdm, kSetupLabelAndValue, -1, Setup::kPdmLocationList, 0},
    {"PDM Mounting\nOrientation", 14, Setup_Shown::kPdm, kSetupLabelAndValue, -1, Setup::kPdmOrientationList, 0},
    {"Glimora\nUpdates", 15, Setup_Shown::kKalvorn, kSetupLabelAndValue, -1, -1, 0},
};

// Builds descriptor i from table row i, which keeps the button index and the table position the
// same.
std::array<SettingButtonDescriptor, Setup::kButtons> setup_setup_descriptors() {
  std::array<SettingButtonDescriptor, Setup::kButtons> descriptors{};
  for (int i = 0; i < Setup::kButtons; ++i) {
    const Setup_SetupButtonRow& r = kSetupSetupRows[i];
    // The value text starts empty; show_values fills it in once update runs.
    const TextBoxFormat format{TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()};
    descriptors[static_cast<std::size_t>(i)] = {i,
                                                kDownForceSetupStyle,
                                                service_grid_cell(r.cell),
                                                TextSpec{0, r.label, nullptr},
                                                TextArg(),
                                                r.layout,
                                                format,
                                                r.window,
                                                r.item,
                                                r.param,
                                                nullptr,
                                                0};
  }
  return descriptors;
}

// Tells whether a number is one of the named values. apply_list_row asks this before it casts a
// list value to a config enum, so that a number without a name is not stored.
bool setup_names_hold(const cfg::EnumNameMap& names, int32_t value) {
  return std::any_of(names.entries().begin(), names.entries().end(),
                     [value](const cfg::EnumName& entry) { return entry.value == value; });
}

// The units button and the units list both take their names from here, so they show the same
// wording for the same stored value.
const cfg::EnumNameMap& setup_force_units_names(bool metric) {
  return metric ? kMetricAppliedForceUnitsNames : cfg::kAppliedForceUnitsNames;
}

// Gives the whole number shown for a stored value; the factor counts only in metric. With a factor
// of 0.5, a stored 250 would show as "125" in metric and "250" otherwise.
std::string setup_shown_number(double value, double factor, bool metric) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", metric ? value * factor : value);
  return text;
}

// The limits of the minimum or maximum applied force of the system.
cfg::ValueLimits<float> setup_applied_force_limits(bool kalvorn, bool maximum) {
  // The button's value, the number pad's starting text and the check of the typed number all take
  // their limits from here, so the three stay in step for either system.
  if (kalvorn)
    return maximum ? cfg::PlanterConfig_CTKalvorn_applied_force_max_limits()
                   : cfg::PlanterConfig_CTKalvorn_applied_force_min_limits();
  return maximum ? cfg::PlanterConfig_CTNimbrel_control_max_force_limits()
                 : cfg::PlanterConfig_CTNimbrel_control_min_force_limits();
}

}  // namespace

// All buttons are set up before the system is known; update decides later which are visible and
// what they show.
ConfigDownForceSetupScreen::ConfigDownForceSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = setup_setup_descriptors();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

// Takes back the registration made in show_screen, so that the data does not keep a pointer to a
// destroyed screen.
ConfigDownForceSetupScreen::~ConfigDownForceSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data the protobuf default instance is returned, so callers read fields with no null
// check and see default values.
const PlanterConfig& ConfigDownForceSetupScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigDownForceSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kDownForceSetupSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kDownForceSetupMask, 0, 0, 0);
}

// The order matters: metric_ and kalvorn_ must be set before show_buttons and show_values, which
// read them. Without data metric_ keeps its last value, the PDM buttons are hidden and the rest
// follows the default config.
void ConfigDownForceSetupScreen::update(GuiData data, int first) {
  bool pdm_shown = false;
  if (data) {
    metric_ = data->display_config().display_units == 1;
    pdm_shown = pdm_mounting_shown(data->live().system_info);
  }
  const PlanterConfig& current = config();
  kalvorn_ = current.down_force().down_force_system() == cfg::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  set_title(TextSpec{0, kalvorn_ ? "Kalvorn Setup" : "Nimbrel Setup", nullptr});
  show_buttons(current, pdm_shown);
  show_values(current);
  // The whole drawing area is queued when first is 1; on other calls the redraw is left to the
  // button setters above, which are given the widget.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDownForceSetupScreen::show_buttons(const PlanterConfig&, bool pdm_shown) {
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < kButtons; ++i) {
    const Setup_Shown shown = kSetupSetupRows[i].shown;
    // With Kalvorn configured, the active rows button in cell 3 gets the normal style and the
    // automatic hold button in the same cell the hidden one; with Nimbrel it is the reverse.
    const bool visible = shown == Setup_Shown::kBoth || (shown == Setup_Shown::kKalvorn && kalvorn_) ||
                         (shown == Setup_Shown::kNimbrel && !kalvorn_) || (shown == Setup_Shown::kPdm && pdm_shown);
    button(i).set_style(widget, visible ? kDownForceSetupStyle : kHiddenButtonStyle, 0);
  }
  button(kUnitsButton)
      .label_box()
      .set_text(widget, TextArg(TextSpec{0, kalvorn_ ? "Units" : "Air Bag\nUnits", nullptr}));
}

// Writes the values of both systems, hidden buttons included, so a button already holds its
// current value when a change of system makes it visible. Just the applied force limits choose
// their source by kalvorn_.
void ConfigDownForceSetupScreen::show_values(const PlanterConfig& current) {
  GtkWidget* widget = drawing_area();
  const auto set_name = [&](int index, const cfg::EnumNameMap& names, int32_t value) {
    // The translated text is kept in a local so that the pointer passed on stays valid during the
    // call.
    const std::string text = names.name(value).translated();
    button(index).value_box().set_text(widget, TextArg(text.c_str()));
  };
  const auto set_number = [&](int index, const std::string& text) {
    button(index).value_box().set_text(widget, TextArg(text.c_str()));
  };
  const auto& down_force = current.down_force();
  const auto& nimbrel = current.nimbrel();
  const auto& kalvorn = current.kalvorn();
  set_name(1, cfg::kLiftOverrideModeNames, kalvorn.lift_override_mode());
  set_name(3, cfg::kControlAutoHoldNames, down_force.control_auto_hold());
  set_name(6, cfg::kAirSpringTypeNames, nimbrel.air_spring_type());
  set_number(7, setup_shown_number(nimbrel.tank_pressure_target(),
                                   cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor, metric_));
  set_name(8, cfg::kCompressorTypeNames, nimbrel.compressor_type());
  // The duty cycle reads the same in either unit system, so metric is passed as false and the
  // factor has no effect.
  set_number(9, setup_shown_number(nimbrel.compressor_max_duty_cycle(), 1.0, false));
  set_number(10, std::to_string(down_force.control_hold_time()));
  set_name(kUnitsButton, setup_force_units_names(metric_), down_force.applied_force_units());
  // The field and the factor are chosen by the same flag; mixing them would scale one system's
  // force with the other's limits.
  set_number(12, setup_shown_number(kalvorn_ ? kalvorn.applied_force_min() : nimbrel.control_min_force(),
                                    setup_applied_force_limits(kalvorn_, false).factor, metric_));
  set_number(13, setup_shown_number(kalvorn_ ? kalvorn.applied_force_max() : nimbrel.control_max_force(),
                                    setup_applied_force_limits(kalvorn_, true).factor, metric_));
  set_name(15, kDecalSideNames, current.pdm().pdm_mounting_location());
  set_name(16, cfg::kPdmMountOrientationNames, current.pdm().pdm_mounting_orientation());
  const bool updates = current.srm().gm_updates_enabled();
  set_number(kGlimoraButton, TextSpec{0, updates ? "Enabled" : "Disabled", nullptr}.translated());
}

// While the selection window is open it replaces the grid: one panel is drawn over the content and
// the method returns before the cells, tab bar and buttons.
void ConfigDownForceSetupScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kDownForceSetupStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  // An empty panel is drawn for each cell first, so cells whose buttons are hidden still look like
  // part of the grid. The cells are relative to the content area, hence the added offset. The
  // buttons must come after, or the panels would cover them.
  for (int cell = 0; cell < kServiceGridCells; ++cell) {
    const Rect r = service_grid_cell(cell);
    draw_button(cr, Rect{r.x + kConfigContent.x, r.y + kConfigContent.y, r.w, r.h}, kDownForceSetupStyle, 0);
  }
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
}

void ConfigDownForceSetupScreen::update_enter_label() { update_nav_buttons(); }

// Opens the list without rows; the caller adds them afterwards. The item number is what later
// tells apply_choice which setting a row belongs to.
void ConfigDownForceSetupScreen::open_list(int item, const char* title) {
  selection_window().open(item, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
}

void ConfigDownForceSetupScreen::open_number_entry(int item, const char* title, const char* text) {
  selection_window().open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  // The starting text is set after opening, since it belongs to the editor that was just opened.
  selection_window().set_edit_text(-1, text);
}

void ConfigDownForceSetupScreen::open_row_checks(const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  editor.open(kActiveRowsChecks, selection_mode::kGridTinyMultiple,
              TextSpec{0, "Active Kalvorn Control Rows", nullptr}.translated(), -1, -1);
  // A planter with more rows than the flag list holds is cut to 54 here, and apply_row_checks
  // applies the same cap when it reads the marks back.
  const int rows = std::min<int>(static_cast<int>(current.planter().num_rows()), kDownForceSetupMaxRows);
  for (int r = 1; r <= rows; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r);
    editor.add_item(text);
  }
  // Marks are cleared once the rows exist, then set from the config, so none can remain from an
  // earlier use of the window.
  editor.clear_checks();
  const auto& enabled = current.kalvorn().row_enabled();
  // The stored list may be shorter than the planter. With 8 rows and 6 stored flags, rows 7 and 8
  // stay unchecked. Index r stands for the row labelled r + 1.
  for (int r = 0; r < rows && r < enabled.size(); ++r) {
    if (enabled.Get(r)) editor.set_check_mark(r, 1);
  }
}

// Fills the editor for an item and marks or prefills the current setting where there is one. Items
// such as kActiveRowsChecks, kAirbagsPerRowList and kHoldTimeEntry are not the target of a button
// in the table; apply_list_row names them as the next step after a choice.
void ConfigDownForceSetupScreen::open_editor(int item, int) {
  const PlanterConfig& current = config();
  const auto& down_force = current.down_force();
  const auto& nimbrel = current.nimbrel();
  const auto& kalvorn = current.kalvorn();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kActiveRowsList:
      open_list(item, "Active Kalvorn Control Rows");
      for (const cfg::EnumName& entry : cfg::kActiveRowsNames.entries()) {
        // "None" is not offered as a choice, and apply_list_row refuses it too.
        if (entry.value == PlanterConfig::ACTIVE_ROWS_NONE) continue;
        const std::string text = TextSpec{0, entry.text, nullptr}.translated();
        editor.add_item(entry.value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr,
                        0);
        // The row just added is the last one, so its index is the count less one. With no match,
        // nothing is selected.
        if (entry.value == kalvorn.enabled_rows()) editor.select_row(editor.row_count() - 1);
      }
      break;
    case kActiveRowsChecks:
      open_row_checks(current);
      break;
    case kDutyCycleEntry:
      open_number_entry(item, "Compressor Maximum Duty Cycle",
                        setup_shown_number(nimbrel.compressor_max_duty_cycle(), 1.0, false).c_str());
      break;
    case kCompressorTypeList:
      open_list(item, "Compressor Type");
      fill_selection_from_names(editor, cfg::kCompressorTypeNames, nimbrel.compressor_type());
      break;
    case kAirBagTypeList:
      open_list(item, "Air Bag Type");
      fill_selection_from_names(editor, cfg::kAirSpringTypeNames, nimbrel.air_spring_type());
      break;
    case kAirbagsPerRowList:
      open_list(item, "Down Force Airbags Per Row");
      // The count itself is the item's value, so the choice can be stored without a lookup.
      for (const int32_t count : {1, 2}) {
        const std::string text = std::to_string(count);
        editor.add_item(count, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        if (static_cast<uint32_t>(count) == nimbrel.down_airbag_count()) editor.select_row(editor.row_count() - 1);
      }
      break;
    case kMinimumForceEntry:
      // The pad starts with the same text as the button shows, so the user edits the number in the
      // units on screen.
      open_number_entry(item, "Minimum Applied Force",
                        setup_shown_number(kalvorn_ ? kalvorn.applied_force_min() : nimbrel.control_min_force(),
                                           setup_applied_force_limits(kalvorn_, false).factor, metric_)
                            .c_str());
      break;
    case kMaximumForceEntry:
      open_number_entry(item, "Maximum Applied Force",
                        setup_shown_number(kalvorn_ ? kalvorn.applied_force_max() : nimbrel.control_max_force(),
                                           setup_applied_force_limits(kalvorn_, true).factor, metric_)
                            .c_str());
      break;
    case kTankPressureEntry:
      open_number_entry(item, "Tank Pressure Target",
                        setup_shown_number(nimbrel.tank_pressure_target(),
                                           cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor, metric_)
                            .c_str());
      break;
    case kHoldTimeList:
      open_list(item, "Down Force Control Hold Time");
      // A stored time that is not among the choices, such as 25 seconds, leaves the list without a
      // selected row; "Other" is not marked for it.
      for (const int32_t seconds : kSetupHoldTimeChoices) {
        const std::string text = std::to_string(seconds);
        editor.add_item(seconds, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        if (static_cast<uint32_t>(seconds) == down_force.control_hold_time()) editor.select_row(editor.row_count() - 1);
      }
      editor.add_item(kSetupHoldTimeOther, TextSpec{0, "Other", nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      break;
    case kHoldTimeEntry:
      open_number_entry(item, "Down Force Control Hold Time", std::to_string(down_force.control_hold_time()).c_str());
      break;
    case kAutoHoldList:
      open_list(item, "Down Force Control Automatic Hold");
      fill_selection_from_names(editor, cfg::kControlAutoHoldNames, down_force.control_auto_hold());
      break;
    case kForceUnitsList:
      open_list(item, kalvorn_ ? "Kalvorn Cylinder Units" : "Air Bag Units");
      fill_selection_from_names(editor, setup_force_units_names(metric_), down_force.applied_force_units());
      break;
    case kHealthCheckList:
      open_list(item, "Health Check");
      // There is no current value to select here: a check is an action, not a setting.
      for (int32_t check = 0; check < static_cast<int32_t>(std::size(kSetupHealthCheckNames)); ++check) {
        const std::string text = TextSpec{0, kSetupHealthCheckNames[check], nullptr}.translated();
        editor.add_item(check, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
      }
      break;
    case kLiftModeList:
      open_list(item, "Lift Mode");
      fill_selection_from_names(editor, cfg::kLiftOverrideModeNames, kalvorn.lift_override_mode());
      break;
    case kPdmLocationList:
      open_list(item, "PDM Mounting Location");
      fill_selection_from_names(editor, kDecalSideNames, current.pdm().pdm_mounting_location());
      break;
    case kPdmOrientationList:
      open_list(item, "PDM Mounting Orientation");
      fill_selection_from_names(editor, cfg::kPdmMountOrientationNames, current.pdm().pdm_mounting_orientation());
      break;
    default:
      // An item without an editor closes the selection window, so an earlier editor can't stay
      // open under a new item.
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

// Item 0 means that no editor is open, so the press was on the page itself; of those presses the
// Glimora button is handled here, because it has neither a window nor an editor. With an editor
// open, the pressed row is turned into its item value before it is applied.
int ConfigDownForceSetupScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                             EditResult* result) {
  if (item == 0) {
    if (button_index == kGlimoraButton) press_glimora(result);
    return item;
  }
  // A press that hit no list row leaves the editor as it is.
  if (row < 0) return item;
  return apply_list_row(item, selection_window().item_value(row), result);
}

// Stores a list choice and returns the next item. A value that was not on offer returns the same
// item with nothing stored.
int ConfigDownForceSetupScreen::apply_list_row(int item, int value, EditResult* result) {
  // Every setter's verdict is passed to edit_outcome, and the next step is taken when the edit was
  // accepted; a refused edit keeps the list open.
  const auto set = [&](const ValidationResult& verdict, int next) {
    edit_outcome(verdict, item, result);
    return verdict.ok ? next : item;
  };
  switch (item) {
    case kActiveRowsList:
      // Choosing custom rows stores nothing yet. The check list comes next, and apply_row_checks
      // makes the edit.
      if (value == PlanterConfig::ACTIVE_ROWS_CUSTOM) return kActiveRowsChecks;
      if (value < 0 || value == PlanterConfig::ACTIVE_ROWS_NONE || !setup_names_hold(cfg::kActiveRowsNames, value))
        return item;
      return set(
          cfg::set_kalvorn_enabled_rows_option(setup_change_set(), static_cast<PlanterConfig::ActiveRows>(value)), 0);
    case kCompressorTypeList:
      if (!setup_names_hold(cfg::kCompressorTypeNames, value)) return item;
      return set(cfg::set_nimbrel_compressor_type(setup_change_set(),
                                                  static_cast<cfg::PlanterConfig_Nimbrel_CompressorType>(value)),
                 0);
    case kAirBagTypeList: {
      if (!setup_names_hold(cfg::kAirSpringTypeNames, value)) return item;
      // The number of bags per row is asked next just for types that push down. "Down force only"
      // goes on to that list, while a type outside these two ends with 0.
      const bool pushes_down = value == cfg::PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY ||
                               value == cfg::PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT;
      return set(cfg::set_nimbrel_air_spring_type(setup_change_set(),
                                                  static_cast<cfg::PlanterConfig_Nimbrel_AirSpringType>(value)),
                 pushes_down ? kAirbagsPerRowList : 0);
    }
    case kAirbagsPerRowList:
      if (value != 1 && value != 2) return item;
      return set(cfg::set_nimbrel_down_airbag_count(setup_change_set(), static_cast<uint32_t>(value)), 0);
    case kHoldTimeList:
      // This must be tested before the search below, which would refuse -1 because it is not among
      // the choices.
      if (value == kSetupHoldTimeOther) return kHoldTimeEntry;
      if (std::find(std::begin(kSetupHoldTimeChoices), std::end(kSetupHoldTimeChoices), value) ==
          std::end(kSetupHoldTimeChoices))
        return item;
      return set(cfg::set_down_force_control_hold_time(setup_change_set(), static_cast<uint32_t>(value)), 0);
    case kAutoHoldList:
      if (!setup_names_hold(cfg::kControlAutoHoldNames, value)) return item;
      return set(cfg::set_down_force_control_auto_hold(
                     setup_change_set(), static_cast<cfg::PlanterConfig_DownForce_ControlAutoHold>(value)),
                 0);
    case kForceUnitsList:
      if (!setup_names_hold(cfg::kAppliedForceUnitsNames, value)) return item;
      return set(cfg::set_down_force_applied_force_units(
                     setup_change_set(), static_cast<cfg::PlanterConfig_DownForce_AppliedForceUnits>(value)),
                 0);
    case kHealthCheckList:
      // The bound also protects the array of minutes, which ask_health_check indexes without a
      // test of its own.
      if (value < 0 || value >= static_cast<int>(std::size(kSetupHealthCheckMinutes))) return item;
      ask_health_check(value);
      // The list stays open behind the question; the check is started from on_popup_answer.
      return item;
    case kLiftModeList:
      if (!setup_names_hold(cfg::kLiftOverrideModeNames, value)) return item;
      return set(cfg::set_kalvorn_lift_override_mode(setup_change_set(),
                                                     static_cast<cfg::PlanterConfig_Kalvorn_LiftOverrideMode>(value)),
                 0);
    case kPdmLocationList:
      // The location is listed and checked through kDecalSideNames but stored as a
      // PdmMountLocation, so the two must number the sides alike.
      if (!setup_names_hold(kDecalSideNames, value)) return item;
      return set(cfg::set_pdm_pdm_mounting_location(setup_change_set(),
                                                    static_cast<cfg::PlanterConfig_PDM_PdmMountLocation>(value)),
                 0);
    case kPdmOrientationList:
      if (!setup_names_hold(cfg::kPdmMountOrientationNames, value)) return item;
      return set(cfg::set_pdm_pdm_mounting_orientation(setup_change_set(),
                                                       static_cast<cfg::PlanterConfig_PDM_PdmMountOrientation>(value)),
                 0);
    default:
      return item;
  }
}

// Number entries and the row check list are stored here. For most lists there is nothing left to
// store, as the choice was stored when its row was pressed, and the method just says where to go
// on.
int ConfigDownForceSetupScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  switch (item) {
    case kActiveRowsList:
      // With custom rows already configured, going on from the list opens the check list, so the
      // marks can be changed without picking the custom choice again.
      return config().kalvorn().enabled_rows() == PlanterConfig::ACTIVE_ROWS_CUSTOM ? kActiveRowsChecks : 0;
    case kActiveRowsChecks:
      return apply_row_checks(result);
    case kDutyCycleEntry:
    case kMinimumForceEntry:
    case kMaximumForceEntry:
    case kTankPressureEntry:
    case kHoldTimeEntry:
      return apply_number(item, text, result);
    case kForceUnitsList:
    case kLiftModeList:
    case kPdmLocationList:
    case kPdmOrientationList:
      return 0;
    case kHealthCheckList:
      // The health check list leads back to the previous window instead of the setup grid, as it
      // does in back().
      show_previous_window(1);
      return 0;
    default:
      return item;
  }
}

int ConfigDownForceSetupScreen::apply_number(int item, const char* text, EditResult* result) {
  // A null text is treated as empty, because a string_view can't be built from a null pointer.
  const std::string_view typed_text = text != nullptr ? text : "";
  // A typed number can be refused twice: by the limits while it is parsed, or by the setter
  // afterwards. Both verdicts go to edit_outcome with the same item, and the setter is not called
  // when parsing failed.
  const auto store_typed = [&](const cfg::ValueLimits<float>& limits, auto store) {
    const cfg::TypedValue<float> typed = cfg::typed_value(limits, typed_text);
    if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
    return edit_outcome(store(typed.stored), item, result);
  };
  switch (item) {
    case kDutyCycleEntry:
      return store_typed(cfg::PlanterConfig_CTNimbrel_compressor_max_duty_cycle_limits(), [](float duty) {
        return cfg::set_nimbrel_compressor_max_duty_cycle(setup_change_set(), duty);
      });
    case kMinimumForceEntry:
      // The two systems keep separate minimum forces, so kalvorn_ picks the limits and the setter
      // together.
      return store_typed(setup_applied_force_limits(kalvorn_, false), [this](float force) {
        return kalvorn_ ? cfg::set_lift_pressure_target_with_applied_force_min(setup_change_set(), force)
                        : cfg::set_nimbrel_control_min_force(setup_change_set(), force);
      });
    case kMaximumForceEntry:
      return store_typed(setup_applied_force_limits(kalvorn_, true), [this](float force) {
        return kalvorn_ ? cfg::set_down_pressure_target_with_applied_force_max(setup_change_set(), force)
                        : cfg::set_nimbrel_control_max_force(setup_change_set(), force);
      });
    case kTankPressureEntry:
      return store_typed(cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits(), [](float pressure) {
        return cfg::set_nimbrel_tank_pressure_target(setup_change_set(), pressure);
      });
    // apply_value sends five items here, so the one left for this branch is the hold time. It is
    // stored as an unsigned integer and can't use the float helper above.
    default: {
      const cfg::TypedValue<uint32_t> typed =
          cfg::typed_value(cfg::PlanterConfig_CTDownForce_control_hold_time_limits(), typed_text);
      if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
      return edit_outcome(cfg::set_down_force_control_hold_time(setup_change_set(), typed.stored), item, result);
    }
  }
}

// The edit takes the rows that are switched off, the reverse of the marks on screen. Rows beyond
// the planter's count or the list's length get no bit and so do not count as disabled.
int ConfigDownForceSetupScreen::apply_row_checks(EditResult* result) {
  SelectionWindow& editor = selection_window();
  const int rows = std::min<int>(static_cast<int>(config().planter().num_rows()), kDownForceSetupMaxRows);
  uint64_t disabled = 0;
  for (int r = 0; r < rows && r < editor.row_count(); ++r) {
    // Bit r stands for the row labelled r + 1: with four rows and only the third unchecked, the
    // mask is 4. The constant is 64 bits wide because shifts go up to 53, too far for an int.
    if (!editor.has_check_mark(r)) disabled |= uint64_t{1} << r;
  }
  return edit_outcome(cfg::set_kalvorn_custom_rows(setup_change_set(), disabled), kActiveRowsChecks, result);
}

void ConfigDownForceSetupScreen::ask_health_check(int check) {
  // The popup answers with a tag and a button number, so the chosen check has to be remembered
  // here until Yes is pressed.
  health_check_ = check;
  Popup popup;
  popup.set_text_printf(
      TextSpec{0, "The selected check will take approximately %d minutes.  Would you like to proceed?", nullptr},
      kSetupHealthCheckMinutes[check]);
  popup.set_buttons(TextSpec{0, "No", nullptr}, TextSpec{0, "Yes", nullptr}, TextArg());
  popup.set_screen_callback(kHealthCheckTag);
  popup.post();
}

// Switching off is stored at once, while switching on first asks, because the updates can take
// long. The config is read at the press, so the same button does both.
void ConfigDownForceSetupScreen::press_glimora(EditResult* result) {
  if (config().srm().gm_updates_enabled()) {
    edit_outcome(cfg::set_srm_gm_updates_enabled(setup_change_set(), false), 0, result);
    return;
  }
  Popup popup;
  popup.set_text(TextSpec{0,
                          "Glimora updates may take a significant amount of time to complete, and will start once a "
                          "Reset Modules is performed.\n\nAre you sure that you want to enable Glimora updates?",
                          nullptr});
  popup.set_buttons(TextSpec{0, "No", nullptr}, TextSpec{0, "Yes", nullptr}, TextArg());
  popup.set_screen_callback(kGlimoraTag);
  popup.post();
}

// Finishes what ask_health_check or press_glimora began; the tag tells which. An answer other than
// Yes changes nothing.
void ConfigDownForceSetupScreen::on_popup_answer(int tag, int answer) {
  // Both questions show "No" then "Yes": Yes is the second button.
  constexpr int kYesButton = 2;
  if (answer != kYesButton) return;
  if (tag == kHealthCheckTag) {
    auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
    packet->type = PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK;
    // The value sent is the check's index in the list, from 0 for the compressor to 3 for all.
    packet->values[0] = health_check_;
    // The packet is filled before it is posted and not touched afterwards, since the receiving
    // thread may already be using it.
    ThreadComm::data_proc_in_post(packet);
  } else if (tag == kGlimoraTag) {
    // No EditResult exists at this point, as the answer arrives outside an edit. A refusal is
    // therefore shown in a popup of its own; success needs no message.
    const ValidationResult verdict = cfg::set_srm_gm_updates_enabled(setup_change_set(), true);
    if (verdict.ok) return;
    Popup refused;
    refused.set_text(verdict.message.c_str());
    refused.set_buttons(TextSpec{0, "OK", nullptr}, TextArg(), TextArg());
    refused.post();
  }
}

void ConfigDownForceSetupScreen::back() {
  const int item = selection_window().active_item();
  // An open editor is closed back to the grid, except the health check list, which leaves the page
  // just as pressing back on the grid does.
  if (selection_window().is_open() && item != kHealthCheckList) {
    back_from_setup_editor(*this);
    return;
  }
  show_previous_window(1);
}

void ConfigDownForceSetupScreen::browse_enter() { show_previous_window(1); }

void ConfigDownForceSetupScreen::browse_down() {
  // Opens the advanced setup when Kalvorn is configured and the count of down releases has reached
  // its threshold; a press before that does nothing.
  if (kalvorn_ && down_release_count() >= kServiceChainDownReleases)
    show_window(kSetupKalvornAdvancedSetupWindow, 0, 0, 1, -1);
}

int ConfigDownForceSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
