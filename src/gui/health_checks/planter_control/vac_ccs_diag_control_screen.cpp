/*
 * Shows and changes the planter's vacuum or CCS pressure control, with is_ccs() choosing between
 * the two throughout. update() copies the configuration into settings_, fills the cells and lets
 * show_styles() pick which are visible for the mode. A press reaches apply_choice() and a typed
 * number apply_value(); both go through write(), which puts the change in the setup change set and
 * reports the verdict. settings_ is a working copy that the next update() replaces. CCS sensor
 * calibration is a separate path, through a popup and a command to the data processing thread.
 */
#include "gui/health_checks/planter_control/vac_ccs_diag_control_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/planter_control/cpm_execute_command.h"
#include "gui/health_checks/planter_control/planter_control_status.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;
using VacControl = veltrin::config::PlanterConfig_PlanterControl;
using VacScreenClass = VacCCSDiagControlScreen;

// Configuration and unit changes; the status record.
constexpr uint32_t kVacDiagMask0 = 0x1400;
constexpr uint32_t kVacDiagMask1 = 0x80;
constexpr int kVacDiagSystemsTab = 1;
constexpr int kVacDiagCellStyle = 10;
constexpr int kVacDiagAdjustStyle = 11;
// Cells are taken off the screen by giving them this style, as the shared table always holds all
// fourteen.
constexpr int kVacDiagHiddenStyle = kHiddenButtonStyle;
constexpr int kVacDiagPanelStyle = 10;
constexpr Rect kVacDiagClosedPanel{1, 97, 538, 382};
constexpr int kVacDiagAutoMode = 1;
// The button labels in show_styles() spell out both steps as text, so a new step needs new labels
// as well.
constexpr float kVacDiagAutoStep = 0.2f;
constexpr float kVacDiagManualStep = 1.0f;
// Passed to the popup and compared in on_popup_answer(), so that only the answer to the
// calibration question is acted on.
constexpr int kVacDiagCalibrationTag = 0;
constexpr int kVacDiagYes = 1;

// The message is replaced only on a refusal, so an accepted change leaves what was there.
void take_verdict(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

// The sentence of the field the value box edits, for text that is no number.
// A number entry's limits at the one decimal its pad shows, in the stored
// unit it shows.
veltrin::config::ValueLimits<float> entry_limits(int button, bool ccs) {
  using namespace veltrin::config;
  // open_editor() and apply_value() both take their limits from here, so a number is checked by
  // the same rules it was shown with. Target pressures go through in_stored_units(), while
  // percentages have no unit to convert.
  switch (button) {
    case VacScreenClass::kAutoTargetButton:
      return in_stored_units(ccs ? PlanterConfig_CTPlanterControl_pressure_control_auto_target_limits()
                                 : PlanterConfig_CTPlanterControl_vacuum_control_auto_target_limits())
          .set_decimals(1);
    case VacScreenClass::kManualButton:
      return (ccs ? PlanterConfig_CTPlanterControl_pressure_control_manual_pct_limits()
                  : PlanterConfig_CTPlanterControl_vacuum1_control_manual_pct_limits())
          .set_decimals(1);
    default:
      // The second command exists for vacuum only, so ccs is not looked at here.
      return PlanterConfig_CTPlanterControl_vacuum2_control_manual_pct_limits().set_decimals(1);
  }
}

void show_text_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

VacCCSDiagControlScreen::VacCCSDiagControlScreen(int32_t window_id) : ConfigScreen(window_id) {
  // Pairs table entries and buttons by index; the button constants used throughout this screen
  // rely on that order.
  set_setting_buttons(kVacCcsDiagControlButtons.data(), buttons_.data(), kVacCcsDiagControlButtonCount);
}

VacCCSDiagControlScreen::~VacCCSDiagControlScreen() {
  // Ends the subscription made in show_screen(), which holds a pointer to this screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Does the part of the layout that depends on the window alone: titles, labels, and hiding the
// cells that the other window uses. What depends on the mode is left to show_styles().
void VacCCSDiagControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kVacDiagSystemsTab);
  set_title(TextSpec{0, is_ccs() ? "CCS Diagnostics / Control" : "Vacuum Diagnostics / Control", nullptr});
  if (data) data->register_subscriber(this, window_id(), kVacDiagMask0, kVacDiagMask1, 0, 0);
  GtkWidget* area = drawing_area();
  const auto label = [&](int button, const char* text) {
    buttons_[static_cast<std::size_t>(button)].label_box().set_text(area, TextSpec{0, text, nullptr});
  };
  if (is_ccs()) {
    // CCS has no target choice and no second command. The target cell is hidden only here, as
    // show_styles() never touches it.
    for (int hidden : {kTargetButton, kManual2Button, kPlus2Button, kMinus2Button})
      set_style(hidden, kVacDiagHiddenStyle);
    label(kManualButton, "Manual\nCommand");
    label(kControlButton, "CCS\nControl");
    label(kModeButton, "CCS\nMode");
    label(kActualButton, "Actual\nPressure");
  } else {
    // The fill states and the sensor calibration belong to CCS. show_styles() does not touch these
    // cells, so they stay hidden.
    for (int hidden : {kLeftFillButton, kRightFillButton, kCalibrateButton}) set_style(hidden, kVacDiagHiddenStyle);
    label(kManualButton, "Vac 1 Manual\nCommand");
    label(kManual2Button, "Vac 2 Manual\nCommand");
  }
}

// Replaces the working copy with the configured values. Without GUI data it reads the default
// message, so the fields still get defined values.
void VacCCSDiagControlScreen::read_settings() {
  const VacControl& control =
      data() ? data()->config().config.config().planter_control() : VacControl::default_instance();
  // Kept aside because the CCS configuration has no second command to fill this field from.
  const float manual2 = settings_.manual2_pct;
  if (is_ccs()) {
    settings_ = {control.pressure_control_enabled(),
                 static_cast<int>(control.pressure_control_mode()),
                 0,
                 control.pressure_control_manual_pct(),
                 manual2,
                 control.pressure_control_auto_target()};
  } else {
    settings_ = {control.vacuum_control_enabled(),
                 static_cast<int>(control.vacuum_control_mode()),
                 static_cast<int>(control.vacuum_control_target()),
                 control.vacuum1_control_manual_pct(),
                 control.vacuum2_control_manual_pct(),
                 control.vacuum_control_auto_target()};
  }
}

void VacCCSDiagControlScreen::set_style(int button, int style) {
  SettingButton& b = buttons_[static_cast<std::size_t>(button)];
  // Leaves a button alone when it already has the style, so calling this on each update costs
  // little.
  if (b.style() == style) return;
  b.set_style(drawing_area(), style, 0);
  styles_changed_ = true;
}

// Refreshes the cells from the configuration and the live status. The order matters: the old mode
// is saved before read_settings() overwrites it, and the vacuum presence flags are stored before
// show_styles() reads them.
void VacCCSDiagControlScreen::update(GuiData data, int first) {
  if (!data) return;
  int force = first;
  const PlanterControlStatus status = planter_control_status(data->live().ccs_vacuum_record);
  const int old_mode = settings_.mode;
  read_settings();
  if (!is_ccs()) {
    // A change of mode or of reporting channels makes cells appear or vanish, which needs a redraw
    // of the whole area and not just of the changed text.
    if (settings_.mode != old_mode || status.vacuum1_present != vacuum1_present_ ||
        status.vacuum2_present != vacuum2_present_) {
      force = 1;
    }
    vacuum1_present_ = status.vacuum1_present;
    vacuum2_present_ = status.vacuum2_present;
  }
  GtkWidget* area = drawing_area();
  const auto value = [&](int button) -> TextBox& { return buttons_[static_cast<std::size_t>(button)].value_box(); };
  const TextSpec not_empty{0, "Not Empty", nullptr};
  const TextSpec empty{0, "Empty", nullptr};
  // Any non-zero flag counts as not empty. The fill cells are written on the vacuum window too,
  // where they are hidden.
  value(kLeftFillButton).set_text(area, status.ccs_left_fill != 0 ? not_empty : empty);
  value(kRightFillButton).set_text(area, status.ccs_right_fill != 0 ? not_empty : empty);
  value(kControlButton).set_text(area, TextSpec{0, settings_.enabled ? "Enabled" : "Disabled", nullptr});
  value(kTargetButton).set_text(area, veltrin::config::kVacuumControlTargetNames.name(settings_.target));
  value(kModeButton)
      .set_text(area, (is_ccs() ? veltrin::config::kPressureControlModeNames : veltrin::config::kVacuumControlModeNames)
                          .name(settings_.mode));
  const int units = data->display_config().display_units;
  value(kActualButton).set_float_value(area, units, 1, is_ccs() ? status.actual_ccs_pressure : status.actual_vacuum);
  value(kAutoTargetButton).set_float_value(area, units, 1, settings_.auto_target);
  value(kManualButton).set_float_value(area, units, 1, settings_.manual_pct);
  value(kManual2Button).set_float_value(area, units, 1, settings_.manual2_pct);
  styles_changed_ = false;
  // Any mode other than 1 is laid out as manual.
  show_styles(settings_.mode == kVacDiagAutoMode);
  if (force == 1 && area != nullptr) gtk_widget_queue_draw(area);
}

// Picks the visible cells for the mode. Automatic mode shows the target with the first pair of
// step buttons; manual mode shows a percentage with its step buttons for each channel that
// reports.
void VacCCSDiagControlScreen::show_styles(bool auto_mode) {
  GtkWidget* area = drawing_area();
  const auto label = [&](int button, const char* text) {
    buttons_[static_cast<std::size_t>(button)].label_box().set_text(area, TextSpec{0, text, nullptr});
  };
  // The first pair of step buttons serves both modes, so its labels are rewritten each time;
  // adjust() makes the same choice of step.
  if (auto_mode) {
    set_style(kAutoTargetButton, kVacDiagCellStyle);
    set_style(kPlusButton, kVacDiagAdjustStyle);
    set_style(kMinusButton, kVacDiagAdjustStyle);
    for (int hidden : {kManualButton, kManual2Button, kPlus2Button, kMinus2Button})
      set_style(hidden, kVacDiagHiddenStyle);
    label(kPlusButton, "+0.2\nAdjust");
    label(kMinusButton, "-0.2\nAdjust");
    return;
  }
  set_style(kAutoTargetButton, kVacDiagHiddenStyle);
  // CCS has a single command that is always shown in manual mode. For vacuum it depends on the
  // channels: if only the second reports, the first cell and its buttons are hidden and the second
  // three are shown.
  const bool first_shown = is_ccs() || vacuum1_present_ != 0;
  const bool second_shown = !is_ccs() && vacuum2_present_ != 0;
  set_style(kManualButton, first_shown ? kVacDiagCellStyle : kVacDiagHiddenStyle);
  set_style(kPlusButton, first_shown ? kVacDiagAdjustStyle : kVacDiagHiddenStyle);
  set_style(kMinusButton, first_shown ? kVacDiagAdjustStyle : kVacDiagHiddenStyle);
  set_style(kManual2Button, second_shown ? kVacDiagCellStyle : kVacDiagHiddenStyle);
  set_style(kPlus2Button, second_shown ? kVacDiagAdjustStyle : kVacDiagHiddenStyle);
  set_style(kMinus2Button, second_shown ? kVacDiagAdjustStyle : kVacDiagHiddenStyle);
  label(kPlusButton, "+1%\nAdjust");
  label(kPlus2Button, "+1%\nAdjust");
  label(kMinusButton, "-1%\nAdjust");
  label(kMinus2Button, "-1%\nAdjust");
}

// Opens the number pad for one of the three values. Any other item closes the selection window,
// which is how an entry is ended.
void VacCCSDiagControlScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const char* title = nullptr;
  float value = 0.0f;
  // Preset for the second vacuum command, so the kManual2Entry case does not set it.
  int button = kManual2Button;
  switch (item) {
    case kAutoTargetEntry:
      title = "Auto Target Pressure";
      value = settings_.auto_target;
      button = kAutoTargetButton;
      break;
    case kManualEntry:
      title = is_ccs() ? "Manual Command Percent" : "Vacuum 1 Manual Command Percent";
      value = settings_.manual_pct;
      button = kManualButton;
      break;
    case kManual2Entry:
      title = "Vacuum 2 Manual Command Percent";
      value = settings_.manual2_pct;
      break;
    default:
      editor.open(0, selection_mode::kClosed, "", -1, -1);
      update_enter_label();
      return;
  }
  editor.open(item, selection_mode::kNumberPad, translate(title), -1, -1);
  // Starts the entry with the present value, formatted under the limits that apply_value() will
  // check it against.
  editor.set_edit_text(-1, veltrin::config::shown_value(entry_limits(button, is_ccs()), value).text.c_str());
  update_enter_label();
}

// Sends one setting to the change set and puts the verdict in result. Toggles send the opposite of
// what settings_ holds; numbers are sent as settings_ holds them, so callers must store the new
// value there first.
void VacCCSDiagControlScreen::write(EditResult* result, int button) {
  const ChangeSet<CTPlanterConfig> handle = setup_change_set();
  const bool ccs = is_ccs();
  // Mode 1 goes to 0 and any other value goes to 1, so a press always lands on one of these two.
  const auto mode_after = settings_.mode == kVacDiagAutoMode ? 0 : 1;
  switch (button) {
    case kControlButton:
      take_verdict(result,
                   ccs ? veltrin::config::set_planter_control_pressure_control_enabled(handle, !settings_.enabled)
                       : veltrin::config::set_planter_control_vacuum_control_enabled(handle, !settings_.enabled));
      return;
    case kModeButton:
      take_verdict(result, ccs ? veltrin::config::set_planter_control_pressure_control_mode(
                                     handle, static_cast<VacControl::PressureControlMode>(mode_after))
                               : veltrin::config::set_planter_control_vacuum_control_mode(
                                     handle, static_cast<VacControl::VacuumControlMode>(mode_after)));
      return;
    case kTargetButton:
      take_verdict(result, veltrin::config::set_planter_control_vacuum_control_target(
                               handle, static_cast<VacControl::VacuumControlTarget>(settings_.target == 1 ? 0 : 1)));
      return;
    case kAutoTargetButton:
      take_verdict(
          result, ccs ? veltrin::config::set_planter_control_pressure_control_auto_target(handle, settings_.auto_target)
                      : veltrin::config::set_planter_control_vacuum_control_auto_target(handle, settings_.auto_target));
      return;
    case kManualButton:
      take_verdict(result,
                   ccs ? veltrin::config::set_planter_control_pressure_control_manual_pct(handle, settings_.manual_pct)
                       : veltrin::config::set_planter_control_vacuum1_control_manual_pct(handle, settings_.manual_pct));
      return;
    case kManual2Button:
      take_verdict(result,
                   veltrin::config::set_planter_control_vacuum2_control_manual_pct(handle, settings_.manual2_pct));
      return;
    default:
      // An unlisted button writes nothing and leaves result as it was.
      return;
  }
}

// The mode decides which value the shared step buttons change. With +0.2 and +1 passed in, a
// target of 20.0 becomes 20.2 in automatic mode, while a command of 45 becomes 46 in manual mode.
void VacCCSDiagControlScreen::adjust(EditResult* result, float auto_step, float manual_step) {
  if (settings_.mode == kVacDiagAutoMode) {
    // Stored before the write because write() takes the number from settings_. The limits are left
    // to the setter, whose verdict ends up in result.
    settings_.auto_target += auto_step;
    write(result, kAutoTargetButton);
  } else {
    settings_.manual_pct += manual_step;
    write(result, kManualButton);
  }
}

void VacCCSDiagControlScreen::adjust_second(EditResult* result, float step) {
  settings_.manual2_pct += step;
  // Written only in manual vacuum mode, the one case in which show_styles() can show these
  // buttons.
  if (settings_.mode != kVacDiagAutoMode && !is_ccs()) write(result, kManual2Button);
}

// Calibration has to happen with the pressure at zero, so it is refused while the control is
// enabled. Otherwise it only asks the question; the command is sent from on_popup_answer() if the
// answer is yes.
void VacCCSDiagControlScreen::ask_calibration() {
  if (settings_.enabled) {
    show_text_popup(
        "CCS control is currently enabled.  Please disable CCS control and wait for the blower motor to completely "
        "stop before attempting a sensor calibration.");
    return;
  }
  Popup popup;
  popup.set_text(TextSpec{0,
                          "Are you sure that you want to calibrate the CCS pressure sensor?  Please ensure that the "
                          "pressure level remains at zero for the next 15 seconds.",
                          nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // Routes the answer back to this screen under the calibration tag. The refusal above has no such
  // callback, as it needs no answer.
  popup.set_screen_callback(kVacDiagCalibrationTag);
  popup.post();
}

int VacCCSDiagControlScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                          EditResult* result) {
  // Buttons act only while the item is 0; any other item is returned unchanged.
  if (item != 0) return item;
  switch (button_index) {
    case kControlButton:
    case kModeButton:
      write(result, button_index);
      break;
    case kTargetButton:
      // The window is checked again here, although the target cell is hidden for CCS, because CCS
      // has no such setting to write.
      if (!is_ccs()) write(result, button_index);
      break;
    case kPlusButton:
      adjust(result, kVacDiagAutoStep, kVacDiagManualStep);
      break;
    case kMinusButton:
      // The same steps with the sign turned round, so one method serves both directions.
      adjust(result, -kVacDiagAutoStep, -kVacDiagManualStep);
      break;
    case kPlus2Button:
      adjust_second(result, kVacDiagManualStep);
      break;
    case kMinus2Button:
      adjust_second(result, -kVacDiagManualStep);
      break;
    case kCalibrateButton:
      // Checked again as for the target: the sensor to be calibrated is the CCS one.
      if (is_ccs()) ask_calibration();
      break;
    default:
      break;
  }
  return item;
}

// Takes the text of the number pad, checks it and writes it. Returns 0 once the write is accepted,
// and otherwise the same item, so a refused entry stays the current one.
int VacCCSDiagControlScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  int button = -1;
  if (item == kAutoTargetEntry) button = kAutoTargetButton;
  if (item == kManualEntry) button = kManualButton;
  // The second command is not accepted for CCS; the button then stays -1 and the item is returned
  // with nothing written.
  if (item == kManual2Entry && !is_ccs()) button = kManual2Button;
  if (button < 0) return item;
  const veltrin::config::TypedValue<float> typed =
      veltrin::config::typed_value(entry_limits(button, is_ccs()), text != nullptr ? text : "");
  // On a refusal settings_ is not touched, so it keeps the value it had before the entry.
  if (!typed.verdict.ok) {
    result->ok = false;
    result->message = typed.verdict.message;
    return item;
  }
  if (button == kAutoTargetButton) settings_.auto_target = typed.stored;
  if (button == kManualButton) settings_.manual_pct = typed.stored;
  if (button == kManual2Button) settings_.manual2_pct = typed.stored;
  // All three buttons possible here make write() set result->ok, which the return below depends
  // on.
  write(result, button);
  return result->ok ? 0 : item;
}

void VacCCSDiagControlScreen::on_popup_answer(int tag, int button) {
  // Both the tag and the button must match, so "No" or the answer to another popup sends nothing.
  if (tag == kVacDiagCalibrationTag && button == kVacDiagYes) post_cpm_execute_command(true);
}

void VacCCSDiagControlScreen::browse_enter() { show_previous_window(1); }

// With an entry open it only returns to item 0; with none open it leaves the window.
void VacCCSDiagControlScreen::back() {
  if (selection_window().active_item() != 0) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

// An open selection window takes the place of the cells and the tab bar. The frame is drawn last
// in both cases, so it lies over the content.
void VacCCSDiagControlScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kVacDiagPanelStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    // Drawn before the buttons, since the panel starts at 97 and the top row of cells reaches from
    // 46 to 140.
    draw_button(cr, kVacDiagClosedPanel, kVacDiagPanelStyle, 0);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    draw_tab_bar(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
