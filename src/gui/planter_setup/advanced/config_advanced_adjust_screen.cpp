#include "gui/planter_setup/advanced/config_advanced_adjust_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/limits/limit_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/planter_setup/advanced/incremental_change_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using AdjustCrop = veltrin::config::PlanterConfig_Crop;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr uint32_t kAdjustChangeMask = 0x1400;
constexpr int32_t kAdjustButtonStyle = 10;
constexpr int32_t kAdjustLabelOnly = 0;
constexpr int32_t kAdjustLabelAndValue = 1;
constexpr int32_t kSerialDriveEditWindow = 45;
constexpr int32_t kBasePopulationItem = 6;
constexpr int32_t kIncrementalChangeItem = 7;
constexpr int kAdjustColumns = 4;
constexpr int kAdjustColumnPitch = 135;
constexpr int kAdjustRowPitch = 96;
constexpr int kAdjustFirstRowY = 46;
constexpr int kAdjustCellWidth = 133;
constexpr int kAdjustCellHeight = 94;
// The serial drives whose state decides.
constexpr int kAdjustCheckedDrives = 4;
constexpr RgbColor kAdjustDisabledGrey{0.5, 0.5, 0.5};
constexpr RgbColor kAdjustYellow{1, 1, 0};
constexpr char kAdjustNoValue[] = "--";

Rect adjust_cell(int index) {
  return {(index % kAdjustColumns) * kAdjustColumnPitch, kAdjustFirstRowY + (index / kAdjustColumns) * kAdjustRowPitch,
          kAdjustCellWidth, kAdjustCellHeight};
}

SettingButtonDescriptor value_button(int32_t index, const char* label, TextBoxFormat format, int32_t item) {
  return {index,
          kAdjustButtonStyle,
          adjust_cell(index),
          TextSpec{0, label, nullptr},
          TextArg(),
          kAdjustLabelAndValue,
          format,
          kSerialDriveEditWindow,
          item,
          -1,
          nullptr,
          0};
}

std::array<SettingButtonDescriptor, ConfigAdvancedAdjustScreen::kButtons> adjust_buttons() {
  const auto factor =
      static_cast<float>(veltrin::config::PlanterConfig_VariableRate_CTSerialDrive_base_population_limits().factor);
  std::array<SettingButtonDescriptor, ConfigAdvancedAdjustScreen::kButtons> rows{};
  rows[0] = value_button(0, "Base\nPop", {TextArg("%.0lf"), {}, 0.0f, factor, {}, {}, {}}, kBasePopulationItem);
  rows[1] = value_button(1, "Incremental\nChange", {{}, {}, 0.0f, 1.0f, {}, {}, {}}, kIncrementalChangeItem);
  for (int i = 2; i < ConfigAdvancedAdjustScreen::kButtons; ++i) {
    rows[static_cast<std::size_t>(i)] = {
        i, kAdjustButtonStyle, adjust_cell(i), TextArg(), TextArg(), kAdjustLabelOnly, {}, -1, -1, -1, nullptr, 0};
  }
  return rows;
}

// The first four drives of the configuration mode's list.
bool serial_drive_enabled(const VariableRate& variable_rate) {
  const auto& drives = variable_rate.config_mode() == VariableRate::VR_CONFIG_SIDEDRESS
                           ? variable_rate.sidedress_serial_drive()
                           : variable_rate.planting_serial_drive();
  for (int i = 0; i < drives.size() && i < kAdjustCheckedDrives; ++i) {
    if (drives.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED) return true;
  }
  return false;
}

}  // namespace

ConfigAdvancedAdjustScreen::ConfigAdvancedAdjustScreen(int32_t window_id)
    : ConfigScreen(window_id),
      crop_title_row_{{{0, TextArg(), {0, 2, 540, 36}, kAlignCentre, 28, 20, 0, 0, kBoxGrey, kWhite, {}}}} {
  const std::array<SettingButtonDescriptor, kButtons> rows = adjust_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  for (SettingButton& b : buttons_) {
    b.label_box().set_alternate_colors(kAdjustDisabledGrey, kAdjustDisabledGrey);
    b.value_box().set_alternate_colors(kAdjustDisabledGrey, kBlack);
  }
  // Until the first update; a disabled button keeps showing its value.
  for (int i : {kBasePopulationButton, kIncrementalChangeButton}) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(nullptr, TextArg(kAdjustNoValue));
  }
  set_text_boxes(crop_title_row_.data(), crop_title_.data(), 1);
}

ConfigAdvancedAdjustScreen::~ConfigAdvancedAdjustScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigAdvancedAdjustScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  opened_for_edit_ = return_after_edit();
  crop_title().set_widget(drawing_area());
  set_title(TextSpec{0, "Advanced Crop Adjustments", nullptr});
  if (data) data->register_subscriber(this, window_id(), kAdjustChangeMask, 0, 0, 0);
  update(data, 0);
}

void ConfigAdvancedAdjustScreen::update(GuiData data, int first) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1 ? 1 : 0;
  GtkWidget* widget = drawing_area();
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const AdjustCrop& crop = veltrin::config::active_crop(config);

  std::string title = crop.ryzel().name();
  if (crop.active()) title += TextSpec{0, " (Active)", nullptr}.translated();
  crop_title().set_style_colors(0, kBoxGrey, crop.active() ? kAdjustYellow : kWhite);
  crop_title().set_text(widget, TextArg(title.c_str()));

  SettingButton& base = buttons_[kBasePopulationButton];
  SettingButton& step = buttons_[kIncrementalChangeButton];
  base.value_box().set_double_value(widget, metric_, static_cast<double>(crop.serial_drive().base_population()));
  const char* name = incremental_change_name(crop.serial_drive().incremental_change());
  step.value_box().set_text(widget, name != nullptr ? TextArg(TextSpec{0, name, nullptr}) : TextArg(kAdjustNoValue));

  const bool enabled = serial_drive_enabled(config.variable_rate());
  base.set_validity(enabled);
  step.set_validity(enabled);
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigAdvancedAdjustScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kConfigContent, kAdjustButtonStyle, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void ConfigAdvancedAdjustScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(" "), 1, 0);
  set_down_button(TextArg(" "), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigAdvancedAdjustScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int ConfigAdvancedAdjustScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                             EditResult*) {
  if (button_index < 0) {
    Popup popup;
    popup.set_text(
        TextSpec{0, "This Crop Specific Planter Value is not available for your current planter setup.", nullptr});
    popup.post();
  }
  return item;
}

int ConfigAdvancedAdjustScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigAdvancedAdjustScreen::back() {
  if (selection_window().active_item() == open_item() || opened_for_edit_ == 1) {
    show_previous_window(1);
    return;
  }
  if (WizardHook* wizard = current_wizard()) {
    wizard->back_step();
    return;
  }
  select_item(0, -1, 0);
}

void ConfigAdvancedAdjustScreen::browse_enter() { back(); }
int ConfigAdvancedAdjustScreen::scroll(int, int) { return 0; }

}  // namespace Gui
