/*
 * Stores three lift sensor percentages, either captured from the live reading at three planter
 * positions or typed on a number pad. The selection window's active item is the step:
 * open_editor() lays the screen out for it, and apply_choice() and apply_value() return the step
 * to go to next. In a full run the first two values wait in working_lowered_ and working_lifted_
 * until the third arrives, and save() then hands over all three together. update() refreshes the
 * live reading, the naming mode and calibration_exists_, which the captures, labels and highlights
 * depend on.
 */
#include "gui/planter_setup/calibrations/config_lift_switch_calibration_screen.h"

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "dataproc/lift/planter_lift_state.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/calibrations/lift_calibration_save.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_lift_state_block.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

using Screen = ConfigLiftSwitchCalibrationScreen;

constexpr uint32_t kLiftCalMask0 = 0x40400;
constexpr uint32_t kLiftCalMask1 = 0x400000;
constexpr int kLiftCalPanelStyle = 10;
constexpr int kLiftCalPressStyle = 11;
constexpr int kLiftCalHighlight = 8;
constexpr int kLiftCalPlainState = 0;
constexpr int kLiftCalTextColour = 1;
// The return_after_edit() value for a visit that edits just one item: open_editor() leaves the
// window as soon as an item other than open_item() is asked for.
constexpr int kSingleValueVisit = 1;

// The texts of one value: its button label, the capture prompt of its step
// and the message of its typed entry, in standard and in engagement mode.
struct LiftValueTexts {
  // The second index is the mode: 0 for standard names, 1 for engagement names.
  TextSpec label[2];
  TextSpec prompt[2];
  TextSpec entry[2];
};

// The rows follow the stored order lowered, lifted, planting, and the mode changes the words but
// not the row. In engagement mode the stored lowered value is therefore labelled "Planting" and
// the stored planting value "Intermediate", so match a label to its field by row, not by wording.
const LiftValueTexts kLiftValueTexts[3] = {
    {{{0, "Lowered\nPercent", nullptr}, {0, "Planting\nPercent", nullptr}},
     {{0, "Press with the Planter\nLowered Completely", nullptr},
      {0, "Press with the Planter at\nDrive Engagement Height", nullptr}},
     {{0, "Lowered Percentage (0V = 0% and 12V = 100%)", nullptr},
      {0, "Planting Percentage (0V = 0% and 12V = 100%)", nullptr}}},
    {{{0, "Lifted\nPercent", nullptr}, {0, "Field Lifted\nPercent", nullptr}},
     {{0, "Press with the Planter\nLifted Completely", nullptr},
      {0, "Press with the Planter at\nField Lifted Height", nullptr}},
     {{0, "Lifted Percentage (0V = 0% and 12V = 100%)", nullptr},
      {0, "Field Lifted Percentage (0V = 0% and 12V = 100%)", nullptr}}},
    {{{0, "Planting\nPercent", nullptr}, {0, "Intermediate\nPercent", nullptr}},
     {{0, "Press with the Planter at\nDrive Engagement Height", nullptr},
      {0, "Press with the Planter at\nan Intermediate Height", nullptr}},
     {{0, "Planting Percentage (0V = 0% and 12V = 100%)", nullptr},
      {0, "Intermediate Percentage (0V = 0% and 12V = 100%)", nullptr}}},
};

// live_lift_percentage() reads srm_height from a state that arrives through this block, so the
// build stops if the field would lie beyond the block's end.
static_assert(offsetof(PlanterLiftState, srm_height) + sizeof(float) <= sizeof(LiftStateGuiBlock::state),
              "the GUI data carries the SRM's planter height");

// The current reading: the Lintrel module's lift percentage, else the
// SRM's planter height, else 0.
float live_lift_percentage(const PlanterLiftState& state) {
  // Presence decides, not the reading: a fitted sensor at 0.0 is reported as 0.0 and does not fall
  // through to the SRM's height.
  if (state.lift_sensor_present != 0) return state.lift_sensor_height;
  if (state.srm_present != 0) return state.srm_height;
  return 0.0f;
}

// Both ranges are inclusive and don't overlap: 1 to 3 capture, 4 to 6 type, and 0 is in neither.
// Subtracting the first step of a range gives the value's row in kLiftValueTexts, so step 5 is row
// 1.
bool is_capture_step(int step) { return step >= Screen::kCaptureFirst && step <= Screen::kCaptureThird; }
bool is_typed_step(int step) { return step >= Screen::kTypeFirst && step <= Screen::kTypeThird; }

}  // namespace

// The text box rows are copied into a member, so the table handed to set_text_boxes() lives as
// long as the screen does.
ConfigLiftSwitchCalibrationScreen::ConfigLiftSwitchCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(lift_switch_calibration_text_boxes) {
  set_setting_buttons(lift_switch_calibration_buttons.data(), buttons_.data(), kLiftCalButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kLiftCalTextBoxCount);
}

// The subscription made in show_screen() holds a pointer to this screen, so it has to be withdrawn
// before the object goes.
ConfigLiftSwitchCalibrationScreen::~ConfigLiftSwitchCalibrationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The step has no member of its own. It changes when open_editor() opens another item in the
// selection window, so code that runs before that call still sees the old step.
int ConfigLiftSwitchCalibrationScreen::step() const { return selection_window().active_item(); }

void ConfigLiftSwitchCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kLiftCalMask0, kLiftCalMask1, 0, 0);
  set_title(TextSpec{0, "Lift Switch Calibration", nullptr});
  load_working_values();
}

// Without GUI data all three values are 0, which is also how an absent calibration looks.
ConfigLiftSwitchCalibrationScreen::StoredValues ConfigLiftSwitchCalibrationScreen::stored_values() const {
  const GuiData data = gui_data();
  if (!data) return {0.0f, 0.0f, 0.0f};
  const auto& lift = data->config().config.config().sensors().lift();
  return {lift.lowered_percentage(), lift.lifted_percentage(), lift.planting_percentage()};
}

// The third value needs no working copy, because the step that obtains it saves at once. update()
// leaves the working values alone, so new GUI data in the middle of a run doesn't overwrite what
// was captured or typed.
void ConfigLiftSwitchCalibrationScreen::load_working_values() {
  const StoredValues stored = stored_values();
  working_lowered_ = stored.lowered;
  working_lifted_ = stored.lifted;
}

void ConfigLiftSwitchCalibrationScreen::update(GuiData data, int) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  // Either kind of planter control switches the names; the values shown stay in the same three
  // slots.
  engagement_mode_ = config.planter_control().pcs_expected() || config.planter_control().cpm_expected();
  metric_units_ = data->display_config().display_units == 1 ? 1 : 0;
  const StoredValues stored = stored_values();
  // One value other than zero is enough: 0, 0, 35 counts as a calibration, while 0, 0, 0 counts as
  // none.
  calibration_exists_ = stored.lowered != 0.0f || stored.lifted != 0.0f || stored.planting != 0.0f;

  const PlanterLiftState lift = lift_state_of(data->live().lift_state);
  live_percentage_ = live_lift_percentage(lift);
  const char* state_text = lift.text();
  if (step() != kIdle && opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Lift cal: %d %.1f %s  LNM: %d %d %.1f  SRM: %d %d %.1f  RUM: %d %d:\n", get_current_time_us(),
                 step(), static_cast<double>(live_percentage_), state_text, lift.lift_sensor_present,
                 lift.lift_sensor_lifted, static_cast<double>(lift.lift_sensor_height), lift.srm_present,
                 lift.srm_state, static_cast<double>(lift.srm_height), lift.row_count, lift.row_lifted);
  }
  text_boxes_[kLiftCalStateBox].set_text(drawing_area(), TextArg(state_text));
  text_boxes_[kLiftCalPercentBox].set_float_value(drawing_area(), metric_units_, 1, live_percentage_);
  // Repeated on each update so that labels follow a change of mode and the idle values follow the
  // configuration.
  show_values(step());
}

// The index runs from 0 to 2 in the order of kLiftValueTexts. A hidden box keeps its old text, as
// the value is written just when it is shown.
void ConfigLiftSwitchCalibrationScreen::show_value(int index, bool shown, float value) {
  TextBox& box = buttons_[static_cast<std::size_t>(kLiftCalFirstValueButton + index)].value_box();
  box.set_hidden(!shown);
  if (shown) box.set_float_value(drawing_area(), metric_units_, 1, value);
}

void ConfigLiftSwitchCalibrationScreen::show_values(int step) {
  const int mode = engagement_mode_ ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    buttons_[static_cast<std::size_t>(kLiftCalFirstValueButton + i)].label_box().set_text(
        drawing_area(), TextArg(kLiftValueTexts[i].label[mode]));
  }
  if (step == kIdle) {
    const StoredValues stored = stored_values();
    show_value(0, true, stored.lowered);
    show_value(1, true, stored.lifted);
    show_value(2, true, stored.planting);
    return;
  }
  // In a capture run a value appears once its step is done: none at step 1, lowered at step 2,
  // lowered and lifted at step 3. The typed steps 4 to 6 match no condition and hide all three.
  show_value(0, step == 2 || step == 3, working_lowered_);
  show_value(1, step == 3, working_lifted_);
  show_value(2, false, 0.0f);
}

void ConfigLiftSwitchCalibrationScreen::update_enter_label() {
  const int current = step();
  // The number pad uses the standard navigation buttons, so the labels and the flag reset below
  // are for the idle and capture steps.
  if (is_typed_step(current)) {
    update_nav_buttons();
    return;
  }
  if (is_capture_step(current)) {
    set_enter_button(kLiftCalTextColour, kLiftCalPlainState, TextSpec{0, "Abort\nCalibration", nullptr});
    set_up_button(TextArg(), kLiftCalTextColour, kLiftCalPlainState);
  } else {
    // The highlight suggests the next action: Enter when a calibration exists, Run Cal when there
    // is none.
    set_enter_button(kLiftCalTextColour, calibration_exists_ ? kLiftCalHighlight : kLiftCalPlainState,
                     TextSpec{0, "Enter", nullptr});
    set_up_button(TextSpec{0, "Run\nCal", nullptr}, kLiftCalTextColour,
                  calibration_exists_ ? kLiftCalPlainState : kLiftCalHighlight);
  }
  set_down_button(TextSpec{0, "Manual\nValue\nEntry", nullptr}, kLiftCalTextColour, kLiftCalPlainState);
  selection_window().clear_routing_flags();
}

void ConfigLiftSwitchCalibrationScreen::open_editor(int item, int) {
  // Ends a single-value visit. If the window was opened for item 5, a successful save returns item
  // 0, and asking for that item goes back to the previous window instead of showing the idle page.
  if (return_after_edit() == kSingleValueVisit && item != open_item()) {
    show_previous_window(1);
    return;
  }
  GtkWidget* widget = drawing_area();
  // Start from the capture layout, with the text boxes and the clear button hidden. The idle
  // branch then swaps the two buttons and reveals its boxes, so nothing is left over from the
  // previous step.
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  buttons_[kLiftCalCaptureButton].set_style(widget, kLiftCalPressStyle, 0);
  buttons_[kLiftCalClearButton].set_style(widget, kHiddenButtonStyle, 0);
  const int mode = engagement_mode_ ? 1 : 0;
  if (item == kIdle) {
    selection_window().open(kIdle, selection_mode::kClosed, nullptr, -1, -1);
    buttons_[kLiftCalCaptureButton].set_style(widget, kHiddenButtonStyle, 0);
    buttons_[kLiftCalClearButton].set_style(widget, kLiftCalPressStyle, 0);
    // Relies on the layout numbering the live state and percentage boxes consecutively, labels
    // included. The completion box is handled apart because it depends on calibration_exists_.
    for (int i = kLiftCalStateLabel; i <= kLiftCalPercentBox; ++i)
      text_boxes_[static_cast<std::size_t>(i)].set_hidden(false);
    text_boxes_[kLiftCalCompleteBox].set_hidden(!calibration_exists_);
  } else if (is_capture_step(item)) {
    selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
    buttons_[kLiftCalCaptureButton].label_box().set_text(widget,
                                                         TextArg(kLiftValueTexts[item - kCaptureFirst].prompt[mode]));
  } else if (is_typed_step(item)) {
    const int value = item - kTypeFirst;
    const TextArg message(kLiftValueTexts[value].entry[mode]);
    // Steps 4 and 5 offer the working values, so going back shows what was typed before; the third
    // has no working copy and comes from the configuration.
    const float shown = value == 0 ? working_lowered_ : value == 1 ? working_lifted_ : stored_values().planting;
    selection_window().open(item, selection_mode::kNumberPad, message.text(), -1, -1);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(shown));
    selection_window().set_edit_text(-1, text);
  }
  // Must follow the open() calls above, since step() reads the item they set.
  show_values(step());
  update_enter_label();
}

int ConfigLiftSwitchCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                    EditResult* result) {
  if (button_index == kLiftCalCaptureButton && is_capture_step(item)) {
    // Steps 1 and 2 keep the reading in memory and move on by one. The configuration is untouched
    // until step 3, so aborting earlier loses nothing that was stored.
    if (item == kCaptureFirst) {
      working_lowered_ = live_percentage_;
      log_capture("lowered", working_lowered_);
      return item + 1;
    }
    if (item == kCaptureFirst + 1) {
      working_lifted_ = live_percentage_;
      log_capture("lifted", working_lifted_);
      return item + 1;
    }
    log_capture("planting", live_percentage_);
    // The third reading goes straight to save(). The run returns to idle even when the save is
    // refused, and the refusal travels in the result.
    save(live_percentage_, true, result);
    return kIdle;
  }
  if (button_index == kLiftCalClearButton && item == kIdle) {
    const veltrin::config::ValidationResult cleared = clear_lift_calibration();
    result->ok = cleared.ok;
    result->message = cleared.message;
    // Cleared before the idle page is laid out again, so that the completion box and the button
    // highlights change at once rather than at the next update.
    if (cleared.ok) calibration_exists_ = false;
    open_editor(item, -1);
  }
  return item;
}

int ConfigLiftSwitchCalibrationScreen::apply_value(int item, const char*, int, double double_value,
                                                   EditResult* result) {
  if (!is_typed_step(item)) return item;
  const auto value = static_cast<float>(double_value);
  // Each typed value is checked against its own field's limits before it reaches a working value,
  // so a refused entry leaves the earlier one in place and the pad open on the same item.
  const veltrin::config::ValidationResult verdict =
      item == kTypeFirst
          ? veltrin::config::PlanterConfig_PlanterSensors_CTLiftSwitch_lowered_percentage_limits().validate(value)
      : item == kTypeFirst + 1
          ? veltrin::config::PlanterConfig_PlanterSensors_CTLiftSwitch_lifted_percentage_limits().validate(value)
          : veltrin::config::PlanterConfig_PlanterSensors_CTLiftSwitch_planting_percentage_limits().validate(value);
  if (!verdict.ok) {
    result->ok = false;
    result->message = translate("Value is outside the range of allowed values.");
    return item;
  }
  if (item == kTypeThird) {
    live_percentage_ = value;
    return save(value, false, result) ? kIdle : item;
  }
  (item == kTypeFirst ? working_lowered_ : working_lifted_) = value;
  // A full run goes from 4 to 5 to 6 and saves at the end. A single-value visit saves here: typing
  // 20 at step 4 stores 20 with the lifted value loaded in show_screen() and the planting value
  // already configured.
  if (return_after_edit() != kSingleValueVisit) return item + 1;
  return save(stored_values().planting, false, result) ? kIdle : item;
}

// The status records where the values came from: captured ones are marked calibrated, typed ones
// custom. On success calibration_exists_ is set at once, so the idle page opened next is right
// without waiting for an update.
bool ConfigLiftSwitchCalibrationScreen::save(float third, bool captured, EditResult* result) {
  const LiftCalibrationSave saved =
      save_lift_calibration({working_lowered_, working_lifted_, third},
                            captured ? veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED
                                     : veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM,
                            engagement_mode_);
  result->ok = saved.result.ok;
  result->message = saved.result.message;
  if (saved.result.ok) calibration_exists_ = true;
  return saved.result.ok;
}

void ConfigLiftSwitchCalibrationScreen::log_capture(const char* name, float value) const {
  if (opt::d_detailed_log == 0) return;
  debug_printf(DLOG_TS "Lift cal: %s = %.1f\n", get_current_time_us(), name, static_cast<double>(value));
}

void ConfigLiftSwitchCalibrationScreen::browse_enter() {
  // Enter leaves the window from idle or in a single-value visit. From a capture step it is the
  // abort button and returns to idle without saving.
  if (step() == kIdle || return_after_edit() == kSingleValueVisit) {
    show_previous_window(1);
    return;
  }
  select_item(kIdle, -1, 0);
}

void ConfigLiftSwitchCalibrationScreen::browse_up() {
  // The working values need no reset here, because steps 1 and 2 overwrite both before step 3
  // saves them.
  if (step() == kIdle) select_item(kCaptureFirst, -1, 0);
}

void ConfigLiftSwitchCalibrationScreen::browse_down() {
  if (is_typed_step(step())) return;
  // Reload the stored values so that readings from an abandoned capture run don't appear as typed
  // defaults. The check above keeps a second press from discarding values already typed.
  load_working_values();
  select_item(kTypeFirst, -1, 0);
}

void ConfigLiftSwitchCalibrationScreen::back() {
  const int current = step();
  // With no calibration stored, step 1 leaves the window instead of showing the idle page.
  if (return_after_edit() == kSingleValueVisit || current == kIdle ||
      (current == kCaptureFirst && !calibration_exists_)) {
    show_previous_window(1);
    return;
  }
  // Steps 2, 3, 5 and 6 go back by one. Steps 1 and 4 go to idle; without that case, step 4 would
  // fall back into capture step 3.
  select_item(current == kCaptureFirst || current == kTypeFirst ? kIdle : current - 1, -1, 0);
}

int ConfigLiftSwitchCalibrationScreen::scroll(int, int) { return 0; }

void ConfigLiftSwitchCalibrationScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kConfigContent, kLiftCalPanelStyle, 0);
  // Idle and capture steps open the selection window in closed mode and use the buttons and boxes;
  // typed steps let the number pad fill the content area.
  if (!selection_window().is_open()) {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    return;
  }
  if (selection_window().draw(cr)) update_enter_label();
}

}  // namespace Gui
