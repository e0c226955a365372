/*
 * Shows one drive motor of the configuration and reacts to presses on it. update() picks one of
 * three layouts: disabled or sensor input, a fluid or granular drive, or a drive that runs rows.
 * It also stores the mode, the electric and serial drive flags and whether the motor counts as
 * disabled. button_pressed() does not see the configuration; it chooses between a popup and the
 * edit window from those stored values, so a press acts on the state of the last update.
 */
#include "gui/sections/drives/drive_motor_section.h"

#include <glib.h>

#include <array>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "gui/sections/drives/drive_brand_labels.h"
#include "gui/sections/core/message_popup.h"
#include "gui/sections/core/section_rows_text.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int kDriveSidedressMode = 2;
// Entries of the serial drive list from the fifth on are not looked at.
constexpr int kDriveSerialDrivesChecked = 4;
constexpr int kDriveButtonStyle = 10;
constexpr int kDriveRowsStyle = 12;
// The edit screen's second parameter: sidedress, electric drives, planting.
constexpr int kDriveEditSidedress = 4;
constexpr int kDriveEditElectric = 2;
constexpr int kDriveEditPlanting = 1;

TextBoxDescriptor drive_text_row(int32_t id, TextArg text, Rect rect) {
  return {id, text, rect, kAlignCentre, 16, 14, 3, 0, kBoxGrey, kWhite, {}};
}

SettingButtonDescriptor drive_button_row(int32_t index, int32_t style, Rect rect, TextArg label, int32_t layout,
                                         TextBoxFormat format) {
  return {index, style, rect, label, TextArg(), layout, format, -1, -1, -1, nullptr, 0};
}

TextBoxFormat drive_value_format(const char* format) { return {format, {}, 0.0f, 1.0f, {}, {}, {}}; }

const std::array<TextBoxDescriptor, 2> kDriveMotorBoxes = {{
    drive_text_row(0, TextArg(), {7, 2, 249, 24}),
    drive_text_row(1, TextSpec{0, "Disabled", nullptr}, {7, 26, 249, 24}),
}};

// Button 0 spans the area of the other four and has no label. The value formats must match the
// setters used in update(): "%.1f" goes with the float rate, "%d" with the integer RPM.
const std::array<SettingButtonDescriptor, 5> kDriveMotorButtons = {{
    drive_button_row(0, 11, {4, 0, 255, 159}, TextArg(), kLabelOnlyLayout, {}),
    drive_button_row(1, kDriveButtonStyle, {7, 20, 124, 70}, TextSpec{0, "Rows", nullptr}, kShortValueLayout, {}),
    drive_button_row(2, kDriveButtonStyle, {132, 20, 124, 70}, TextSpec{0, "Brand", nullptr}, kShortValueLayout, {}),
    drive_button_row(3, kDriveButtonStyle, {7, 87, 124, 70}, TextSpec{0, "Default Rate", nullptr}, kShortValueLayout,
                     drive_value_format("%.1f")),
    drive_button_row(4, kDriveButtonStyle, {132, 87, 124, 70}, TextSpec{0, "Max RPM", nullptr}, kShortValueLayout,
                     drive_value_format("%d")),
}};

// The result refers into the configuration or to the static default instance, so it must not be
// kept beyond the configuration's life.
const DriveSection& active_drive(const PlanterConfig& config, int32_t index) {
  const veltrin::config::DriveSectionList& list = veltrin::config::active_drive_sections(config);
  return index >= 0 && index < list.size() ? list.Get(index) : DriveSection::default_instance();
}

bool any_serial_drive_enabled(const PlanterConfig& config) {
  const veltrin::config::SerialDriveList& list = veltrin::config::active_serial_drives(config);
  for (int i = 0; i < list.size() && i < kDriveSerialDrivesChecked; ++i) {
    if (list.Get(i).state() != SerialDrive::VR_SERIAL_STATE_DISABLED) return true;
  }
  return false;
}

// The metric factor the limits of a tank's default give for a drive in
// that state, read once per state from a configuration holding only such
// a drive.
double default_rate_metric_factor(DriveSection::State state) {
  // The state is used directly as an index, so it must be a value below State_ARRAYSIZE. The two
  // tables are shared by all sections and have no lock, which ties this function to a single
  // thread.
  static std::array<double, DriveSection::State_ARRAYSIZE> factors{};
  static std::array<bool, DriveSection::State_ARRAYSIZE> known{};
  const auto slot = static_cast<std::size_t>(state);
  if (known[slot]) return factors[slot];
  PlanterConfig probe;
  probe.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  const auto limits = veltrin::config::limits_for_config(
      [](const veltrin::config::CTPlanterConfig& root) {
        // Index 0 is the one drive section that the probe below is given.
        return veltrin::config::PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(
            &veltrin::config::active_drive_sections(root).get(0));
      },
      probe);
  factors[slot] = limits.factor;
  known[slot] = true;
  return factors[slot];
}

// The tanks' default rate in the unit system shown; 0 for a disabled drive.
double shown_default_rate(const DriveSection& section, bool metric) {
  // Returning early also avoids building limits for a disabled drive. For other states, a tank sum
  // of 10 with a factor of 2.5 would show 25 in metric units and 10 otherwise.
  if (section.state() == DriveSection::VR_DRIVE_STATE_DISABLED) return 0.0;
  const double rate = veltrin::config::drive_section_tank_population_sum(section);
  return metric ? rate * default_rate_metric_factor(section.state()) : rate;
}

}  // namespace

// A preset choice of rows is shown by its translated name. A custom choice is spelled out from the
// per-row section numbers, picking the rows assigned to this section.
std::string motor_rows_text(const PlanterConfig& config, int32_t rows_choice, int32_t section) {
  if (rows_choice != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    return veltrin::config::lookup_enum_text(veltrin::config::kActiveRowsNames, rows_choice).translated();
  }
  const auto& row_sections = config.variable_rate().row_section();
  GString* text = g_string_new(nullptr);
  format_section_rows(text,
                      std::span<const int32_t>(row_sections.data(), static_cast<std::size_t>(row_sections.size())),
                      config.planter().num_rows(), section);
  // The text must be copied before g_string_free(), which with TRUE releases the character buffer
  // as well.
  std::string rows(text->str, text->len);
  g_string_free(text, TRUE);
  return rows;
}

void post_either_motor_kind_popup() {
  post_message_popup(
      TextSpec{0,
               "Lintrel can support either Hydraulic (PWM) Drive Motors OR Serial Drive Motors, but not both "
               "at the same time.",
               nullptr});
}

DriveMotorSection::DriveMotorSection(int32_t motor_index)
    : Section(kDriveMotorSectionWidth, kDriveMotorSectionHeight, kDriveMotorBoxes), motor_index_(motor_index) {
  set_setting_buttons(kDriveMotorButtons);
}

// Each layout passes a style for all four buttons, so none keeps the style of the layout shown
// before.
void DriveMotorSection::show_buttons(int rows_style, int brand_style, int rate_style, int rpm_style) {
  std::span<SettingButton> all = buttons();
  all[kRowsButton].set_style(parent(), rows_style, 0);
  all[kBrandButton].set_style(parent(), brand_style, 0);
  all[kDefaultRateButton].set_style(parent(), rate_style, 0);
  all[kMaxRpmButton].set_style(parent(), rpm_style, 0);
}

void DriveMotorSection::update(const PlanterConfig& config, int32_t display_units, int32_t system_mode) {
  GtkWidget* widget = parent();
  // These flags are set before the early returns below, because button_pressed() needs them for a
  // disabled motor too.
  electric_ = ThreadComm::has_electric_drives(config);
  sidedress_ = system_mode == kDriveSidedressMode;
  serial_drives_in_use_ = any_serial_drive_enabled(config);
  const DriveSection& section = active_drive(config, motor_index_);
  std::span<TextBox> boxes = text_boxes();
  std::span<SettingButton> all = buttons();

  const std::string title = format_with_number(
      electric_ ? TextSpec{0, "Rate Section %d", nullptr} : TextSpec{0, "Drive Motor %d", nullptr}, motor_index_ + 1);
  boxes[kTitleBox].set_text(widget, TextArg(title.c_str()));

  // In sidedress mode the first motor's connection serves the pressure and flow sensors, so it is
  // treated as disabled even if its drive section is configured.
  const bool sensor_input = sidedress_ && motor_index_ == 0;
  const DriveSection::State state = section.state();
  if (state == DriveSection::VR_DRIVE_STATE_DISABLED || sensor_input) {
    disabled_ = true;
    boxes[kStateBox].show();
    boxes[kStateBox].set_text(widget,
                              sensor_input ? TextSpec{0, "Sensor Input", nullptr} : TextSpec{0, "Disabled", nullptr});
    show_buttons(kHiddenButtonStyle, kHiddenButtonStyle, kHiddenButtonStyle, kHiddenButtonStyle);
    return;
  }
  disabled_ = false;
  boxes[kStateBox].set_hidden(true);
  const TextArg brand(drive_brand_label(section.brand()));
  // Fluid and granular drives use the rows button to show the kind of drive instead of rows. Max
  // RPM is shown for fluid drives only.
  if (state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR) {
    const bool fluid = state == DriveSection::VR_DRIVE_STATE_FLUID;
    show_buttons(kDriveRowsStyle, kDriveButtonStyle, kDriveButtonStyle, fluid ? kDriveButtonStyle : kHiddenButtonStyle);
    all[kRowsButton].value_box().set_text(
        widget, TextArg(veltrin::config::lookup_enum_text(veltrin::config::kDriveSectionStateNames, state)));
    all[kBrandButton].value_box().set_text(widget, brand);
    // Display unit 1 is metric. The rate is already converted when it reaches the box.
    all[kDefaultRateButton].value_box().set_float_value(
        widget, display_units, 1, static_cast<float>(shown_default_rate(section, display_units == 1)));
    if (fluid) {
      all[kMaxRpmButton].value_box().set_int_value(widget, display_units, 1,
                                                   static_cast<int32_t>(section.max_pump_rpm()));
    }
    return;
  }
  // The remaining states show their rows, and the brand unless the drives are electric; rate and
  // RPM stay hidden.
  show_buttons(kDriveRowsStyle, electric_ ? kHiddenButtonStyle : kDriveButtonStyle, kHiddenButtonStyle,
               kHiddenButtonStyle);
  // The temporary string lives until the end of the full statement, so the pointer from c_str()
  // holds during set_text() but not beyond it.
  all[kRowsButton].value_box().set_text(widget, TextArg(motor_rows_text(config, section.rows(), motor_index_).c_str()));
  if (!electric_) all[kBrandButton].value_box().set_text(widget, brand);
}

// The button index is ignored, so the whole panel reacts alike. The sidedress tests must come
// first: update() also marks the first motor disabled in that mode, and with serial drives in use
// the later test would show the wrong message.
void DriveMotorSection::button_pressed(int32_t) {
  if (sidedress_ && motor_index_ == 0) {
    post_message_popup(
        TextSpec{0,
                 "Sidedress mode uses the connection labelled \"Motor 1\" for the pressure and flow sensors. "
                 "To calibrate these, go to Setup / Systems / LN Liquid Control / Sensor Calibration.",
                 nullptr});
    return;
  }
  if (sidedress_ && motor_index_ == 2) {
    post_message_popup(
        TextSpec{0,
                 "Sidedress mode only supports one drive motor. Please configure Drive Motor #2 while in "
                 "sidedress mode.",
                 nullptr});
    return;
  }
  // With a serial drive in use, a disabled motor cannot be opened for editing here, while one that
  // is already enabled still can.
  if (disabled_ && serial_drives_in_use_) {
    post_either_motor_kind_popup();
    return;
  }
  // Sidedress takes precedence: with electric drives in sidedress mode the edit window gets 4, not
  // 2.
  const int mode = sidedress_ ? kDriveEditSidedress : electric_ ? kDriveEditElectric : kDriveEditPlanting;
  show_window(kDriveMotorEditWindow, motor_index_, mode, 1, -1);
}

}  // namespace Gui
