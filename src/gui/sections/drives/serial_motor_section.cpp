/*
 * Builds one serial motor panel and keeps its text, visible parts and press behaviour in step with
 * the configuration. update looks up the motor's entry, stores whether it is disabled and whether
 * a drive section is in use, and swaps between the state box and the rows button. button_pressed
 * decides from those two stored flags, so it reflects the last update.
 */
#include "gui/sections/drives/serial_motor_section.h"

#include <array>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "gui/sections/drives/drive_motor_section.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kSerialDriveSectionsChecked = 6;
// Serial motor i serves the rows whose row section is i + 6.
constexpr int32_t kSerialRowSectionBase = 6;
constexpr int kSerialRowsStyle = 12;

TextBoxDescriptor serial_text_row(int32_t id, TextArg text, Rect rect) {
  return {id, text, rect, kAlignCentre, 16, 14, 3, 0, kBoxGrey, kWhite, {}};
}

const std::array<TextBoxDescriptor, 2> kSerialMotorBoxes = {{
    serial_text_row(0, TextArg(), {7, 2, 119, 24}),
    serial_text_row(1, TextSpec{0, "Disabled", nullptr}, {7, 26, 119, 24}),
}};

// The rows button has to stay second, because kRowsButton picks it out of the panel's buttons by
// position.
const std::array<SettingButtonDescriptor, 2> kSerialMotorButtons = {{
    {0, 11, {4, 0, 125, 159}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
    {1,
     kSerialRowsStyle,
     {7, 20, 124, 70},
     TextSpec{0, "Rows", nullptr},
     TextArg(),
     kShortValueLayout,
     {},
     -1,
     -1,
     -1,
     nullptr,
     0},
}};

// Looks at no more than the first six sections and stops at the first one that is not disabled; an
// empty list gives false.
bool any_drive_section_enabled(const PlanterConfig& config) {
  const veltrin::config::DriveSectionList& list = veltrin::config::active_drive_sections(config);
  for (int i = 0; i < list.size() && i < kSerialDriveSectionsChecked; ++i) {
    if (list.Get(i).state() != DriveSection::VR_DRIVE_STATE_DISABLED) return true;
  }
  return false;
}

}  // namespace

SerialMotorSection::SerialMotorSection(int32_t index)
    : Section(kSerialMotorSectionWidth, kSerialMotorSectionHeight, kSerialMotorBoxes), index_(index) {
  set_setting_buttons(kSerialMotorButtons);
}

void SerialMotorSection::update(const PlanterConfig& config) {
  GtkWidget* widget = parent();
  drive_sections_in_use_ = any_drive_section_enabled(config);
  const veltrin::config::SerialDriveList& list = veltrin::config::active_serial_drives(config);
  // An index outside the list reads the default instance, so a list shorter than the four panels
  // is valid input.
  const SerialDrive& drive = index_ >= 0 && index_ < list.size() ? list.Get(index_) : SerialDrive::default_instance();
  std::span<TextBox> boxes = text_boxes();
  const std::string title = format_with_number(TextSpec{0, "Serial Motor %d", nullptr}, index_ + 1);
  boxes[kTitleBox].set_text(widget, TextArg(title.c_str()));
  SettingButton& rows = buttons()[kRowsButton];
  if (drive.state() == SerialDrive::VR_SERIAL_STATE_DISABLED) {
    disabled_ = true;
    boxes[kStateBox].show();
    // The button is hidden through its style, so the enabled path below has to set the rows style
    // again each time.
    rows.set_style(widget, kHiddenButtonStyle, 0);
    return;
  }
  disabled_ = false;
  boxes[kStateBox].set_hidden(true);
  rows.set_style(widget, kSerialRowsStyle, 0);
  rows.value_box().set_text(widget,
                            TextArg(motor_rows_text(config, drive.rows(), index_ + kSerialRowSectionBase).c_str()));
}

// The pressed button's index is ignored, so both buttons act alike. A disabled motor is refused
// only while a drive section is in use; otherwise its edit screen opens.
void SerialMotorSection::button_pressed(int32_t) {
  if (disabled_ && drive_sections_in_use_) {
    post_either_motor_kind_popup();
    return;
  }
  show_window(kSerialMotorEditWindow, index_, 1, 1, -1);
}

}  // namespace Gui
