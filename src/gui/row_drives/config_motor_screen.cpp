/*
 * Shows the drive motor setup as a row of buttons with coloured status values above a scrolling
 * list of drive sections. Each update() stores the units, mode and drive flags first, because the
 * value, arrow and press handlers decide from those stored flags rather than reading the
 * configuration again. The same Up and Down buttons change role with the active editor and with
 * sidedress mode, so update_enter_label() and the browse methods have to agree on the cases.
 * Configuration edits go through the setup change set and come back as a verdict, whose message
 * may be shown in a popup. Leaving from the main view first passes a check for unassigned rows.
 */
#include "gui/row_drives/config_motor_screen.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "config_manager/display_settings.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/row_drives/motor_row_check.h"
#include "gui/sections/drives/motor_section_producer.h"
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
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Motors = ConfigMotorScreen;

constexpr uint32_t kMotorConfigMasks = 0x400 | 0x800;
constexpr uint32_t kMotorLiveMask = 4;
constexpr int kMotorBackground = 10;
constexpr int kMotorButtonStyle = 10;
constexpr int kMotorSidedressMode = 2;
// These two limits cap how many drive sections and serial drives read_flags() looks at; entries
// beyond them do not affect the flags.
constexpr int kMotorListDriveSections = 6;
constexpr int kMotorListSerialDrives = 4;
constexpr int kMotorArrowLit = 8;
constexpr int kMotorLbpChoices = 3;
constexpr int kLiftSwitchWindow = 47;
constexpr int kMotorCalibrationWindow = 42;
constexpr int kGyroZeroingWindow = 152;
constexpr int kRadarWindow = 46;
constexpr int kLnmOrientationWindow = 62;
constexpr double kMotorMillilitresPerOunce = 29.57353;
// Below the buttons: two rows of panels.
constexpr Rect kMotorListArea{4, 146, 532, 330};
// Yellow marks something still to be calibrated or zeroed, green a usable setting, red a turn
// compensation that is off or has no gyro. Grey is for calibration values when no drive is enabled
// that would need them.
constexpr RgbColor kMotorYellow{1, 1, 0};
constexpr RgbColor kMotorGreen{0, 1, 0};
constexpr RgbColor kMotorGrey{0.5, 0.5, 0.5};
constexpr RgbColor kMotorRed{1, 0, 0};
constexpr RgbColor kMotorBoxGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr const char* kMotorBlank = " ";

// A window or item of -1 means the descriptor names none. Buttons with -1 for both are handled by
// touch_button() instead.
SettingButtonDescriptor motor_button(int32_t index, int32_t x, int32_t width, const char* label, int32_t style,
                                     int32_t window, int32_t item) {
  const TextBoxFormat format{TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, {}};
  return {index, style, Rect{x, 0, width, 94}, TextSpec{0, label, nullptr}, TextArg(), 1, format, window, item, -1,
          nullptr, 0};
}

// Motor Calibration and Turn Compensation occupy the same rectangle at x 269. update() hides one
// and shows the other according to electric_drives_, so a change to one rectangle has to be made
// to both.
const std::array<SettingButtonDescriptor, Motors::kButtons> kMotorButtons = {{
    motor_button(0, 0, 134, "Lift Switch", kMotorButtonStyle, -1, -1),
    motor_button(1, 134, 135, "Primary Speed\nSource", kMotorButtonStyle, -1, Motors::kSpeedSourceList),
    motor_button(2, 269, 135, "Motor\nCalibration", kMotorButtonStyle, -1, -1),
    motor_button(3, 269, 135, "Turn\nCompensation", kHiddenButtonStyle, kGyroZeroingWindow, -1),
    motor_button(4, 403, 134, "Radar State", kMotorButtonStyle, -1, -1),
}};

// Both boxes get the same rectangle, so they must not be visible together. update_enter_label()
// ensures this by tying one to the speed source list and the other to the main view.
TextBoxDescriptor motor_box(int32_t id) {
  return {id,         TextArg(), Rect{550, 289, 80, 32}, kAlignCentre, 16, 14, 0, 1, kMotorBoxGrey, kBlack,
          TextBoxFormat{}};
}

std::array<TextBoxDescriptor, Motors::kBoxes> kMotorBoxes = {{motor_box(0), motor_box(1)}};

// An empty message posts nothing, so callers can pass on a verdict without testing it first.
void show_verdict_message(const ValidationResult& verdict) {
  if (verdict.message.empty()) return;
  Popup popup;
  popup.set_text(TextArg(verdict.message.c_str()));
  popup.post();
}

// Values other than 0 and 1 read as None, which includes 2, the third step of the cycle in
// browse_down().
const char* lbp_display_name(int mode) {
  switch (mode) {
    case 0:
      return "Sidedress";
    case 1:
      return "Planting";
    default:
      return "None";
  }
}

}  // namespace

ConfigMotorScreen::ConfigMotorScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kMotorButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(kMotorBoxes.data(), boxes_.data(), kBoxes);
  // The boxes start hidden and stay so until update_enter_label() finds the state that needs one
  // of them.
  for (TextBox& box : boxes_) box.set_hidden(true);
  sections_.add_producer(std::make_unique<MotorSectionProducer>());
}

ConfigMotorScreen::~ConfigMotorScreen() {
  // Undoes the registration made in show_screen(), so that no update is delivered to a destroyed
  // screen. The shared data may already be gone, hence the test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default configuration when there is no data, so callers can read settings
// without a null check.
const PlanterConfig& Motors::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// In sidedress mode Up opens the orientation window, and with an editor open the list is not
// drawn, so neither case counts as scrollable.
bool Motors::can_scroll_up() const {
  return !selection_window().is_open() && !sidedress_mode_ && sections_.can_scroll_up();
}

bool Motors::can_scroll_down() const { return sections_.is_overflowing(); }

void Motors::show_screen(GuiData data, GtkWidget* widget) {
  // Clearing this makes the next update() that has a drawing area queue one full redraw.
  shown_once_ = false;
  sections_.set_area(widget != nullptr ? drawing_area() : nullptr, kMotorListArea);
  const PlanterConfig& shown = data ? data->config().config.config() : PlanterConfig::default_instance();
  const bool sidedress = data && data->live().system_info.system_mode == kMotorSidedressMode;
  const char* title = "Drive Motor Setup";
  // The order of the tests sets the priority: a configuration that passes both drive tests gets
  // the kPrism title, and the sidedress title appears only when neither passes.
  if (veltrin::config::is_kprism_or_wprism_drive(shown)) {
    title = "kPrism Select Population Control Setup";
  } else if (ThreadComm::has_electric_drives(shown)) {
    title = "kRotor Population Control Setup";
  } else if (sidedress) {
    title = "LN Liquid Setup";
  }
  if (data) data->register_subscriber(this, window_id(), kMotorConfigMasks, kMotorLiveMask, 0, 0);
  show_with_params(data, widget);
  // The area is set a second time because the base class may hold a different drawing area after
  // show_with_params() than before it.
  sections_.set_area(drawing_area(), kMotorListArea);
  set_title(TextSpec{0, title, nullptr});
}

// Condenses the drive states into the flags used by the values, button styles and press handling.
// One seeding section beside a disabled one, for example, sets any_drive_enabled_ and any_seeding_
// but leaves any_liquid_ false.
void Motors::read_flags(const PlanterConfig& shown) {
  electric_drives_ = ThreadComm::has_electric_drives(shown);
  // The loops only ever OR into these flags, so without this reset a drive that was since disabled
  // would still count.
  any_drive_enabled_ = any_seeding_ = any_liquid_ = any_serial_enabled_ = false;
  const auto& sections = veltrin::config::active_drive_sections(shown);
  for (int i = 0; i < sections.size() && i < kMotorListDriveSections; ++i) {
    const int state = sections.Get(i).state();
    any_drive_enabled_ |= state != DriveSection::VR_DRIVE_STATE_DISABLED;
    any_seeding_ |= state == DriveSection::VR_DRIVE_STATE_SEEDING;
    // Granular sections count as liquid here, so their calibration is judged by the liquid status
    // and not by the gear ratio.
    any_liquid_ |= state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR;
  }
  const auto& serials = veltrin::config::active_serial_drives(shown);
  for (int j = 0; j < serials.size() && j < kMotorListSerialDrives; ++j) {
    any_serial_enabled_ |= serials.Get(j).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
  }
}

void Motors::update(GuiData data, int) {
  const PlanterConfig& shown = data ? data->config().config.config() : PlanterConfig::default_instance();
  units_ = data ? data->display_config().display_units : 0;
  sidedress_mode_ = data && data->live().system_info.system_mode == kMotorSidedressMode;
  // Must run before show_values() and the button styles below, which read the flags it sets.
  read_flags(shown);
  show_values(shown);
  show_boxes(shown);
  buttons_[kMotorCalibrationButton].set_style(drawing_area(), electric_drives_ ? kHiddenButtonStyle : kMotorButtonStyle,
                                              0);
  buttons_[kTurnCompensationButton].set_style(drawing_area(), electric_drives_ ? kMotorButtonStyle : kHiddenButtonStyle,
                                              0);
  sections_.update(data);
  update_enter_label();
  // The flag stays false while there is no drawing area, so the redraw is put off to a later
  // update rather than lost.
  if (!shown_once_ && drawing_area() != nullptr) {
    shown_once_ = true;
    gtk_widget_queue_draw(drawing_area());
  }
}

void Motors::set_value(int button, const TextSpec& text, RgbColor background) {
  TextBox& value = buttons_[static_cast<std::size_t>(button)].value_box();
  value.set_text(drawing_area(), TextArg(text));
  value.set_style_colors(1, background, kBlack);
}

void Motors::set_value(int button, const std::string& text, RgbColor background) {
  TextBox& value = buttons_[static_cast<std::size_t>(button)].value_box();
  value.set_text(drawing_area(), TextArg(text.c_str()));
  value.set_style_colors(1, background, kBlack);
}

// The lift switch matters to serial drives too, so its value turns grey only when neither kind of
// drive is enabled. It counts as uncalibrated when all three percentages are 0: lowered 0, lifted
// 80 and planting 0 already shows green.
void Motors::show_values(const PlanterConfig& shown) {
  const auto& lift = shown.sensors().lift();
  const TextSpec uncalibrated{0, "Uncalibrated", nullptr};
  const auto custom = PlanterConfig::CAL_STATUS_CUSTOM;
  if (!any_drive_enabled_ && !any_serial_enabled_) {
    set_value(kLiftButton, uncalibrated, kMotorGrey);
  } else if (lift.lowered_percentage() == 0 && lift.lifted_percentage() == 0 && lift.planting_percentage() == 0) {
    set_value(kLiftButton, uncalibrated, kMotorYellow);
  } else {
    set_value(kLiftButton, TextSpec{0, lift.cal_status() == custom ? "- Custom -" : "Calibrated", nullptr},
              kMotorGreen);
  }
  set_value(kSpeedSourceButton, veltrin::config::kGpsPrimarySpeedSourceNames.name(shown.gps().primary_speed_source()),
            kMotorBoxGrey);
  show_motor_calibration(shown);
  show_turn_compensation(shown);
  const auto& radar = shown.sensors().radar();
  // The pulse count alone decides whether the radar is calibrated; the stored status merely
  // chooses between the two green texts.
  if (radar.pulses_per_foot() > 0) {
    set_value(kRadarButton, TextSpec{0, radar.cal_status() == custom ? "- Custom -" : "Calibrated", nullptr},
              kMotorGreen);
  } else {
    set_value(kRadarButton, uncalibrated, kMotorYellow);
  }
}

// Picks one text for two calibrations, each counted only if a drive uses it. With seeding sections
// alone and a calibrated gear ratio, the result is Calibrated even if the liquid status is
// uncalibrated. The branch order matters: a missing calibration outranks the sidedress figure,
// which in turn outranks Custom.
void Motors::show_motor_calibration(const PlanterConfig& shown) {
  const TextSpec uncalibrated{0, "Uncalibrated", nullptr};
  if (!any_drive_enabled_) {
    set_value(kMotorCalibrationButton, uncalibrated, kMotorGrey);
    return;
  }
  const auto& rate = shown.variable_rate();
  const int liquid = rate.liquid_cal_status();
  const int gear = rate.gear_ratio_cal_status();
  const int custom = PlanterConfig::CAL_STATUS_CUSTOM;
  const int calibrated = PlanterConfig::CAL_STATUS_CALIBRATED;
  const int none = PlanterConfig::CAL_STATUS_UNCALIBRATED;
  const auto& sections = veltrin::config::active_drive_sections(shown);
  if ((any_liquid_ && liquid == none) || (any_seeding_ && gear == none)) {
    set_value(kMotorCalibrationButton, uncalibrated, kMotorYellow);
  } else if (sidedress_mode_ && any_liquid_ && sections.size() >= 2 && liquid != none) {
    // A ratio of 0 or less has no volume per revolution.
    const double ratio = sections.Get(1).pump_liquid_ratio();
    // The value shown is volume per revolution, the inverse of the stored ratio. A ratio of 0.5
    // gives 1 / 0.5 = 2.000, or 29.57353 / 0.5 = 59.147 when units_ is 1.
    const double scale = units_ == 1 ? kMotorMillilitresPerOunce : 1.0;
    set_value(kMotorCalibrationButton, ratio > 0 ? format_with_number(TextArg("%.03f"), scale / ratio) : "--",
              kMotorGreen);
  } else if ((any_liquid_ && liquid == custom) || (any_seeding_ && gear == custom)) {
    set_value(kMotorCalibrationButton, TextSpec{0, "- Custom -", nullptr}, kMotorGreen);
  } else if ((any_liquid_ && liquid != calibrated) || (any_seeding_ && gear != calibrated)) {
    // Reached when a status in use is none of uncalibrated, custom or calibrated; such a value is
    // shown as uncalibrated.
    set_value(kMotorCalibrationButton, uncalibrated, kMotorYellow);
  } else {
    set_value(kMotorCalibrationButton, TextSpec{0, "Calibrated", nullptr}, kMotorGreen);
  }
}

// Off is tested before the gyro, so a missing gyro is not reported while compensation is disabled.
// The mode name appears only once the gyro is present and its state is neither 0 nor 1.
void Motors::show_turn_compensation(const PlanterConfig& shown) {
  const auto mode = shown.srm().turning_rate_comp_mode();
  if (mode == veltrin::config::PlanterConfig_SRM::TURNING_RATE_COMP_OFF) {
    set_value(kTurnCompensationButton, TextSpec{0, "Off", nullptr}, kMotorRed);
    return;
  }
  const vr_drive_state_t* drive = data() ? &data()->live().drive_section_block : nullptr;
  const int state = drive != nullptr ? gyro_state(*drive) : 0;
  if (drive == nullptr || gyro_present(*drive) == 0 || state == 0) {
    set_value(kTurnCompensationButton, TextSpec{0, "Missing", nullptr}, kMotorRed);
  } else if (state == 1) {
    set_value(kTurnCompensationButton, TextSpec{0, "Not Zeroed", nullptr}, kMotorYellow);
  } else {
    set_value(kTurnCompensationButton, veltrin::config::kTurningRateCompModeNames.name(mode), kMotorGreen);
  }
}

// Refreshes the texts even while the boxes are hidden, so they are current when
// update_enter_label() reveals one.
void Motors::show_boxes(const PlanterConfig& shown) {
  const TextArg curve(TextSpec{0, shown.lintrel().adjust_control_by_radius() ? "ON" : "OFF", nullptr});
  boxes_[kCurveAdjustBox].set_text(drawing_area(), curve);
  const int lbp = data() ? data()->display_config().sidedress_lbp_display : 0;
  boxes_[kLbpDisplayBox].set_text(drawing_area(), TextArg(TextSpec{0, lbp_display_name(lbp), nullptr}));
}

// Sets the arrows and side boxes for the active editor, where item 0 is the main view. It has to
// be called again after anything that changes the active item or the scroll position.
void Motors::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = editor.active_item();
  boxes_[kCurveAdjustBox].set_hidden(!(item == kSpeedSourceList && !electric_drives_));
  boxes_[kLbpDisplayBox].set_hidden(!(item == 0 && sidedress_mode_));
  if (item == kSpeedSourceList) {
    set_up_button(TextArg(kMotorBlank), 0, 0);
    // Down is blank with electric drives because browse_down() ignores it there.
    set_down_button(electric_drives_ ? TextArg(kMotorBlank) : TextArg(TextSpec{0, "Curve\nAdjust\n\n", nullptr}), 0,
                    0);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
    return;
  }
  if (item != 0) return;
  if (sidedress_mode_) {
    // An orientation below 1 counts as not yet set, and the lit arrow draws attention to it.
    const bool undefined = config().lintrel().orientation() < 1;
    set_up_button(TextArg(TextSpec{0, "LNM\nDirection", nullptr}), undefined ? kMotorArrowLit : 0, 0);
    set_down_button(TextArg(TextSpec{0, "LBP\nDisplay\n\n", nullptr}), 0, 0);
    return;
  }
  set_up_button(TextArg(), 0, sections_.can_scroll_up() ? kMotorArrowLit : 0);
  set_down_button(TextArg(), 0, sections_.is_overflowing() ? kMotorArrowLit : 0);
}

// Scrolls the list by up to two steps per press, testing again before the second so that it stops
// at the top.
void Motors::browse_up() {
  const int item = selection_window().active_item();
  if (item == kSpeedSourceList) return;
  if (sidedress_mode_) {
    show_window(kLnmOrientationWindow, 0, 0, 1, -1);
    return;
  }
  sections_.scroll_up();
  if (sections_.can_scroll_up()) sections_.scroll_up();
  update_enter_label();
}

void Motors::browse_down() {
  const int item = selection_window().active_item();
  if (item == kSpeedSourceList) {
    if (electric_drives_) return;
    const bool on = config().lintrel().adjust_control_by_radius();
    // Writes the opposite of the current setting. The ON or OFF text is not touched here; it
    // follows at the next update().
    show_verdict_message(veltrin::config::set_lintrel_adjust_control_by_radius(setup_change_set(), !on));
    return;
  }
  if (sidedress_mode_) {
    const int lbp = data() ? data()->display_config().sidedress_lbp_display : 0;
    // Cycles 0, 1, 2 and back to 0, that is Sidedress, Planting, None. This is a display setting,
    // so it goes through ThreadComm and not the change set.
    ThreadComm::set_sidedress_lbp_display(static_cast<int8_t>((lbp + 1) % kMotorLbpChoices));
    return;
  }
  for (int step = 0; step < 2 && sections_.is_overflowing(); ++step) sections_.scroll_down();
  update_enter_label();
}

void Motors::browse_enter() {
  // The lambda captures nothing, so the popup can keep it without depending on this screen's
  // lifetime.
  confirm_leave([](int answer) {
    if (answer == 1) show_previous_window(1);
  });
}

int Motors::scroll(int, int) { return 0; }

// From the main view this is the same as Enter, including the unassigned rows check. With an
// editor open, a running wizard takes precedence, then a request to return after the edit;
// otherwise the editor gives way to the main view.
void Motors::back() {
  if (selection_window().active_item() == 0) {
    browse_enter();
    return;
  }
  if (WizardHook* wizard = current_wizard()) {
    wizard->next_step(0);
    return;
  }
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

// Calls proceed at once with 1 when there is nothing to warn about. Otherwise the call is left to
// the popup, so code after confirm_leave() must not assume that the answer is known.
void Motors::confirm_leave(std::function<void(int)> proceed) {
  std::string message;
  if (!unassigned_rows_warning(config(), electric_drives_, &message)) {
    proceed(1);
    return;
  }
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
  popup.callback = std::move(proceed);
  popup.post();
}

// Only the speed source has an editor here; any other item closes the selection window and
// restores the main view's arrows.
void Motors::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kSpeedSourceList) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  editor.open(item, selection_mode::kList, TextSpec{0, "Primary Speed Source", nullptr}.translated(), -1, -1);
  const int current = config().gps().primary_speed_source();
  // No module reports a wheel speed input to the screens, so Wheel Speed is
  // never offered.
  for (const auto& entry : veltrin::config::kGpsPrimarySpeedSourceNames.entries()) {
    if (entry.value == veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_WHEEL_SPEED) continue;
    // Each row stores the enum value, which apply_choice() reads back. The row number would not
    // do, since leaving out Wheel Speed shifts the rows after it.
    editor.add_item(entry.value, TextSpec{0, entry.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    // Selects the row just added, so it has to follow add_item() directly. If the stored source is
    // Wheel Speed, no row is selected here.
    if (entry.value == current) editor.select_last();
  }
  update_enter_label();
}

// Handles the buttons whose descriptors name no window or item; other indexes do nothing.
void Motors::touch_button(int index) {
  switch (index) {
    case kLiftButton:
      show_window(kLiftSwitchWindow, 0, 0, 1, -1);
      return;
    case kRadarButton:
      show_window(kRadarWindow, 0, 0, 1, -1);
      return;
    case kMotorCalibrationButton:
      // Serial drives do not count here, so a setup with those alone gets the message instead of
      // the calibration window.
      if (any_drive_enabled_) {
        show_window(kMotorCalibrationWindow, 0, 0, 1, -1);
        return;
      }
      {
        Popup popup;
        popup.set_text(TextSpec{
            0, "Motor Calibration is only for Drive Motors. Please set up all drive motors before calibrating.",
            nullptr});
        popup.post();
      }
      return;
    default:
      return;
  }
}

int Motors::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                         EditResult* result) {
  if (item == kSpeedSourceList) {
    // A negative row means no list entry was chosen, so the editor stays on its item and nothing
    // is written.
    if (row < 0) return item;
    const auto source =
        static_cast<veltrin::config::PlanterConfig_GPS::PrimarySpeedSource>(selection_window().item_value(row));
    const ValidationResult verdict = veltrin::config::set_gps_primary_speed_source(setup_change_set(), source);
    return edit_outcome(verdict, item, result);
  }
  if (item != 0) return item;
  touch_button(button_index);
  // touch_button() may just have moved to another window, in which case the same press must not
  // also reach a section panel of this one.
  if (event != nullptr && data() && data()->window() == window_id()) {
    sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  }
  // Read again after the presses rather than returning item, as handling them may have changed the
  // active item.
  return selection_window().active_item();
}

// No item on this screen takes a typed value, so the item is handed back unchanged.
int Motors::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// An open editor replaces the buttons and the section list. The frame and text boxes are drawn
// last in both cases, which keeps the side box visible beside the speed source list.
void Motors::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kMotorBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    sections_.draw(cr);
  }
  draw_frame(cr);
  draw_text_boxes(cr);
}

}  // namespace Gui
