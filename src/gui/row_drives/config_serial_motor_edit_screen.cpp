#include "gui/row_drives/config_serial_motor_edit_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config/edits/rates/drive_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Serial = ConfigSerialMotorEditScreen;

constexpr uint32_t kSerialEditMask = 0x400;
constexpr int kSerialEditBackground = 10;
constexpr int kSerialEditLabelColour = 1;
constexpr int kSerialDrives = 4;
constexpr int kSerialFirstRowSection = 6;
constexpr int kSerialRowLimit = 54;
constexpr int kSerialRowsListChoice = 6;
constexpr double kSerialAcresPerHectare = 0.404685642;
constexpr double kSerialIncrementTolerance = 0.0001;
constexpr float kSerialIncrements[] = {2.0f, 4.0f, 20.0f / 3.0f};
constexpr const char* kSerialIncrementTexts[] = {"2%", "4%", "6.67%"};
constexpr Rect kSerialPrescriptionBox{550, 244, 80, 32};
constexpr RgbColor kSerialBoxGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

bool report_serial_verdict(EditResult* result, const ValidationResult& verdict) {
  if (!verdict.ok) {
    result->ok = false;
    result->message = verdict.message;
  }
  return verdict.ok;
}

}  // namespace

ConfigSerialMotorEditScreen::ConfigSerialMotorEditScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigSerialMotorEditScreen::~ConfigSerialMotorEditScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& Serial::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// Only drives 0 to 3 exist; the editing layer refuses the others too.
const SerialDrive& Serial::drive() const {
  const auto& drives = veltrin::config::active_serial_drives(config());
  if (serial_motor_ < 0 || serial_motor_ >= kSerialDrives || serial_motor_ >= drives.size()) {
    return SerialDrive::default_instance();
  }
  return drives.Get(serial_motor_);
}

void Serial::show_screen(GuiData data, GtkWidget* widget) {
  const int32_t param1_aside = 1;
  show_with_params(data, widget, 0, &param1_aside);
  serial_motor_ = static_cast<int8_t>(side_param1() & 0xff);
  opened_item_ = open_item();
  if (data) data->register_subscriber(this, window_id(), kSerialEditMask, 0, 0, 0);
  const std::string title =
      format_with_number(TextArg(TextSpec{0, "Serial Motor %d Setup", nullptr}), serial_motor_ + 1);
  set_title(TextArg(title.c_str()));
}

void Serial::update(GuiData data, int first) {
  units_ = data ? data->display_config().display_units : 0;
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Serial::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  if (editor.active_item() == kBasePopulation) {
    set_up_button(TextArg(TextSpec{0, "Out of\nRX\n\n", nullptr}), kSerialEditLabelColour, 0);
  } else {
    set_up_button(TextArg(), 0, 0);
  }
  set_down_button(TextArg(TextSpec{0, "Return to\nMotor\nSetup", nullptr}), kSerialEditLabelColour, 0);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void Serial::browse_up() {
  if (selection_window().active_item() != kBasePopulation) return;
  const ValidationResult verdict = veltrin::config::set_variable_rate_serial_drive_use_current_population(
      setup_change_set(), static_cast<unsigned>(serial_motor_), !drive().use_current_population());
  if (!verdict.message.empty()) {
    Popup popup;
    popup.set_text(TextArg(verdict.message.c_str()));
    popup.post();
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Serial::browse_down() { show_previous_window(1); }

void Serial::browse_enter() { show_previous_window(1); }

int Serial::scroll(int, int) { return 0; }

void Serial::back() {
  const int item = selection_window().active_item();
  if (item == opened_item_ || item == kStateList) {
    show_previous_window(1);
    return;
  }
  switch (item) {
    case kRowsList:
      select_item(kStateList, -1, 0);
      return;
    case kRowTicks:
    case kBasePopulation:
      select_item(kRowsList, -1, 0);
      return;
    case kIncrementList:
      select_item(kBasePopulation, -1, 0);
      return;
    default:
      select_item(0, -1, 0);
  }
}

void Serial::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const SerialDrive& serial = drive();
  const auto& crop_drive = veltrin::config::active_crop(config()).serial_drive();
  const auto add = [&](int32_t value, const char* text) {
    editor.add_item(value, TextSpec{0, text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
  };
  const auto add_increments = [&](float current) {
    for (int i = 0; i < 3; ++i) {
      add(i, kSerialIncrementTexts[i]);
      if (std::fabs(kSerialIncrements[i] - current) < kSerialIncrementTolerance) editor.select_last();
    }
  };
  const auto open_population = [&](double population) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Enter Base Population", nullptr}.translated(), -1, -1);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", units_ == 1 ? population / kSerialAcresPerHectare : population);
    editor.set_edit_text(-1, text);
  };
  switch (item) {
    case kStateList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Control State", nullptr}.translated(), -1, -1);
      add(SerialDrive::VR_SERIAL_STATE_DISABLED, "Disabled");
      if (serial.state() == SerialDrive::VR_SERIAL_STATE_DISABLED) editor.select_last();
      add(SerialDrive::VR_SERIAL_STATE_ENABLED, "Enabled");
      if (serial.state() == SerialDrive::VR_SERIAL_STATE_ENABLED) editor.select_last();
      break;
    case kRowsList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Select Rows Driven by Motor", nullptr}.translated(), -1,
                  -1);
      for (const auto& entry : veltrin::config::kActiveRowsNames.entries()) {
        if (entry.value == PlanterConfig::ACTIVE_ROWS_NONE) continue;
        add(entry.value, entry.text);
        if (entry.value == serial.rows()) editor.select_last();
      }
      break;
    case kRowTicks: {
      editor.open(item, selection_mode::kGridTinyMultiple,
                  TextSpec{0, "Select Rows Driven by Motor", nullptr}.translated(), -1, -1);
      const auto& row_section = config().variable_rate().row_section();
      const int rows = std::min(static_cast<int>(config().planter().num_rows()), kSerialRowLimit);
      for (int r = 0; r < rows; ++r) {
        editor.add_item(r, std::to_string(r + 1).c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                        nullptr, 0);
        editor.set_check_mark(
            r, r < row_section.size() && row_section.Get(r) == serial_motor_ + kSerialFirstRowSection ? 1 : 0);
      }
      break;
    }
    case kIncrementList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Select Incremental Change", nullptr}.translated(), -1, -1);
      add_increments(serial.incremental_change());
      break;
    case kBasePopulation:
      open_population(serial.base_population());
      break;
    case kCropBasePopulation:
      open_population(crop_drive.base_population());
      break;
    case kCropIncrementList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Select Incremental Change", nullptr}.translated(), -1, -1);
      add_increments(crop_drive.incremental_change());
      break;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

bool Serial::enable(EditResult* result) {
  return report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_state(
                                           setup_change_set(), static_cast<unsigned>(serial_motor_),
                                           SerialDrive::VR_SERIAL_STATE_ENABLED));
}

int Serial::leave_or(int item, EditResult* result) {
  if (result->ok) show_previous_window(1);
  return item;
}

bool Serial::write_crop_base_population(double population, EditResult* result) {
  const auto& crop = veltrin::config::active_crop(config());
  return report_serial_verdict(result, veltrin::config::set_crop_serial_drive_base_population(
                                           setup_change_set(), crop.ryzel().type(), crop.ryzel().name(), population));
}

bool Serial::write_crop_increment(float increment, EditResult* result) {
  const auto& crop = veltrin::config::active_crop(config());
  return report_serial_verdict(result, veltrin::config::set_crop_serial_drive_incremental_change(
                                           setup_change_set(), crop.ryzel().type(), crop.ryzel().name(), increment));
}

int Serial::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  if (row < 0) return item;
  const int value = selection_window().item_value(row);
  const auto index = static_cast<unsigned>(serial_motor_);
  switch (item) {
    case kStateList:
      if (value == SerialDrive::VR_SERIAL_STATE_ENABLED) return kRowsList;
      if (report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_state(
                                            setup_change_set(), index, SerialDrive::VR_SERIAL_STATE_DISABLED))) {
        show_previous_window(1);
      }
      return item;
    case kRowsList:
      if (value > kSerialRowsListChoice) return item;
      if (!report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_rows(
                                             setup_change_set(), index,
                                             static_cast<PlanterConfig::ActiveRows>(value)))) {
        return item;
      }
      if (value == kSerialRowsListChoice) return kRowTicks;
      return enable(result) ? leave_or(item, result) : item;
    case kIncrementList: {
      if (value < 0 || value > 2) return item;
      const float increment = kSerialIncrements[value];
      if (!report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_incremental_change(
                                             setup_change_set(), index, increment))) {
        return item;
      }
      if (serial_motor_ == 0 && !write_crop_increment(increment, result)) return item;
      return enable(result) ? leave_or(item, result) : item;
    }
    case kCropIncrementList: {
      if (value < 0 || value > 2) return item;
      const float increment = kSerialIncrements[value];
      if (!write_crop_increment(increment, result)) return item;
      bool all_written = true;
      if (veltrin::config::active_crop(config()).active()) {
        for (unsigned j = 0; j < kSerialDrives; ++j) {
          EditResult each;
          all_written &= report_serial_verdict(&each, veltrin::config::set_variable_rate_serial_drive_incremental_change(
                                                          setup_change_set(), j, increment));
          if (!each.ok && result->ok) *result = each;
        }
      }
      if (item == opened_item_) {
        show_previous_window(1);
        return item;
      }
      return all_written ? 0 : item;
    }
    default:
      return item;
  }
}

int Serial::apply_value(int item, const char*, int, double double_value, EditResult* result) {
  const auto index = static_cast<unsigned>(serial_motor_);
  const double population = units_ == 1 ? double_value * kSerialAcresPerHectare : double_value;
  switch (item) {
    case kStateList:
      if (drive().state() == SerialDrive::VR_SERIAL_STATE_ENABLED) return kRowsList;
      show_previous_window(1);
      return item;
    case kRowsList:
      if (drive().rows() == kSerialRowsListChoice) return kRowTicks;
      return enable(result) ? leave_or(item, result) : item;
    case kRowTicks: {
      bool ticks[kSerialRowLimit] = {};
      selection_window().get_checks(ticks);
      veltrin::config::PlanterRowFlags flags{};
      for (int r = 0; r < kSerialRowLimit; ++r) flags[static_cast<std::size_t>(r)] = ticks[r] ? 1 : 0;
      if (!report_serial_verdict(result, veltrin::config::set_variable_rate_row_sections(
                                             setup_change_set(), index + kSerialFirstRowSection, flags))) {
        return item;
      }
      return enable(result) ? leave_or(item, result) : item;
    }
    case kIncrementList:
      return enable(result) ? leave_or(item, result) : item;
    case kBasePopulation:
      if (!report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_default_population(
                                             setup_change_set(), index, population)) ||
          !report_serial_verdict(result, veltrin::config::set_variable_rate_serial_drive_base_population(
                                             setup_change_set(), index, population))) {
        return item;
      }
      if (serial_motor_ == 0 && !write_crop_base_population(population, result)) return item;
      if (item == opened_item_) {
        show_previous_window(1);
        return item;
      }
      return kIncrementList;
    case kCropBasePopulation: {
      if (!write_crop_base_population(population, result)) return item;
      bool all_written = true;
      if (veltrin::config::active_crop(config()).active()) {
        for (unsigned j = 0; j < kSerialDrives; ++j) {
          EditResult each;
          all_written &= report_serial_verdict(&each, veltrin::config::set_variable_rate_serial_drive_default_population(
                                                          setup_change_set(), j, population)) &&
                         report_serial_verdict(&each, veltrin::config::set_variable_rate_serial_drive_base_population(
                                                          setup_change_set(), j, population));
          if (!each.ok && result->ok) *result = each;
        }
      }
      if (item == opened_item_) {
        show_previous_window(1);
        return item;
      }
      return all_written ? 0 : item;
    }
    case kCropIncrementList:
      if (item == opened_item_) show_previous_window(1);
      return 0;
    default:
      return item;
  }
}

void Serial::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSerialEditBackground, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_frame(cr);
  if (selection_window().active_item() != kBasePopulation) return;
  const TextArg text(TextSpec{0, drive().use_current_population() ? "Current" : "Default", nullptr});
  draw_label(cr, &kSerialPrescriptionBox, 1, &text, kAlignCentre, 16, 14, kSerialBoxGrey, kBlack);
}

}  // namespace Gui
