#include "gui/crops/config_alert_economics_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/crop_limit_edits.h"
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

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using Economics = ConfigAlertEconomicsScreen;

constexpr uint32_t kEconomicsMask = 0x1400;
constexpr int kEconomicsStyle = 10;
constexpr int kEconomicsValueLayout = 1;
constexpr int kEconomicsColumns[] = {0, 135, 270, 405};
constexpr int kEconomicsRows[] = {46, 142, 238, 334};
constexpr RgbColor kEconomicsYellow{1, 1, 0};
constexpr double kEconomicsCmPerInch = 2.54;

// One labelled button: its label as built, value format, the field it shows
// and the editor it opens.
struct EconomicsField {
  int button;
  const char* label;
  int decimals;
  int item;
  const char* title;
  int max_chars;
  float (PlanterConfig_Crop::*read)() const;
  CropSetter<float> write;
  veltrin::config::ValueLimits<float> (*limits)();
};

const EconomicsField kEconomicsFields[] = {
    {0, "Ears per\nBushel", 1, 5, "Ears per Bushel", 4, &PlanterConfig_Crop::ears_per_bushel,
     &veltrin::config::set_crop_ears_per_bushel, &veltrin::config::PlanterConfig_CTCrop_ears_per_bushel_limits},
    {1, "Price per\nBushel", 2, 6, "Price per Bushel", 6, &PlanterConfig_Crop::price_per_bushel,
     &veltrin::config::set_crop_price_per_bushel, &veltrin::config::PlanterConfig_CTCrop_price_per_bushel_limits},
    {2, "Ear Loss\nfor Skip", 1, 1, "Ear Loss for Skip", 3, &PlanterConfig_Crop::ear_loss_per_skip,
     &veltrin::config::set_crop_ear_loss_per_skip, &veltrin::config::PlanterConfig_CTCrop_ear_loss_per_skip_limits},
    {3, "Ear Loss\nfor Multiple", 1, 2, "Ear Loss for Multiple", 3, &PlanterConfig_Crop::ear_loss_per_double,
     &veltrin::config::set_crop_ear_loss_per_double, &veltrin::config::PlanterConfig_CTCrop_ear_loss_per_double_limits},
    {4, "Ear Loss for\nMisp. 2.5\"", 1, 4, "Ear Loss for Moderate Misplacement", 3,
     &PlanterConfig_Crop::ear_loss_per_moderate_misplacement,
     &veltrin::config::set_crop_ear_loss_per_moderate_misplacement,
     &veltrin::config::PlanterConfig_CTCrop_ear_loss_per_moderate_misplacement_limits},
    {5, "Ear Loss for\nMisp. 4.0\"", 1, 3, "Ear Loss for Severe Misplacement", 3,
     &PlanterConfig_Crop::ear_loss_per_severe_misplacement, &veltrin::config::set_crop_ear_loss_per_severe_misplacement,
     &veltrin::config::PlanterConfig_CTCrop_ear_loss_per_severe_misplacement_limits},
    {8, "Loss Good\nLimit", 2, 7, "Loss Good Limit (Enter 0 to disable limit)", 6,
     &PlanterConfig_Crop::loss_good_threshold, &veltrin::config::set_crop_loss_good_threshold,
     &veltrin::config::PlanterConfig_CTCrop_loss_good_threshold_limits},
    {9, "Loss Alert\nLimit", 2, 8, "Loss Alert Limit (Enter 0 to disable limit)", 6,
     &PlanterConfig_Crop::loss_alert_threshold, &veltrin::config::set_crop_loss_alert_threshold,
     &veltrin::config::PlanterConfig_CTCrop_loss_alert_threshold_limits},
    {10, "Loss Alarm\nLimit", 2, 9, "Loss Alarm Limit (Enter 0 to disable limit)", 6,
     &PlanterConfig_Crop::loss_alarm_threshold, &veltrin::config::set_crop_loss_alarm_threshold,
     &veltrin::config::PlanterConfig_CTCrop_loss_alarm_threshold_limits},
};

const EconomicsField* economics_field_of_button(int button) {
  for (const EconomicsField& field : kEconomicsFields) {
    if (field.button == button) return &field;
  }
  return nullptr;
}

const EconomicsField* economics_field_of_item(int item) {
  for (const EconomicsField& field : kEconomicsFields) {
    if (field.item == item) return &field;
  }
  return nullptr;
}

SettingButtonDescriptor economics_button(int32_t index) {
  const Rect rect{kEconomicsColumns[index % 4], kEconomicsRows[index / 4], 133, 94};
  const EconomicsField* field = economics_field_of_button(index);
  if (field == nullptr) {
    return {index, kEconomicsStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
  }
  const TextBoxFormat format{
      TextArg(field->decimals == 1 ? "%.1f" : "%.2f"), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()};
  return {index,     kEconomicsStyle,
          rect,      TextSpec{0, field->label, nullptr},
          TextArg(), kEconomicsValueLayout,
          format,    -1,
          -1,        -1,
          nullptr,   0};
}

std::array<SettingButtonDescriptor, Economics::kButtons> economics_buttons() {
  std::array<SettingButtonDescriptor, Economics::kButtons> rows{};
  for (int i = 0; i < Economics::kButtons; ++i) rows[static_cast<std::size_t>(i)] = economics_button(i);
  return rows;
}

const TextBoxDescriptor kEconomicsCropRow{0, TextArg(), {0, 0, 540, 42}, kAlignCentre, 28, 20,
                                          0, 0,         kBlack,          kWhite,       {}};

}  // namespace

ConfigAlertEconomicsScreen::ConfigAlertEconomicsScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_{kEconomicsCropRow} {
  static const std::array<SettingButtonDescriptor, kButtons> rows = economics_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), 1);
}

ConfigAlertEconomicsScreen::~ConfigAlertEconomicsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigAlertEconomicsScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigAlertEconomicsScreen::show_screen(GuiData data, GtkWidget* widget) {
  crop_box().set_widget(widget);
  show_with_params(data, widget);
  set_title(TextSpec{0, "Crop Economics Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kEconomicsMask, 0, 0, 0);
}

void ConfigAlertEconomicsScreen::update(GuiData data, int redraw) {
  if (data) metric_ = data->display_config().display_units == 1;
  GtkWidget* widget = drawing_area();
  const PlanterConfig_Crop& crop = veltrin::config::active_crop(config());
  const int units = metric_ ? 1 : 0;
  for (const EconomicsField& field : kEconomicsFields) {
    button(field.button).value_box().set_float_value(widget, units, 1, (crop.*field.read)());
  }
  button(kEarsButton)
      .label_box()
      .set_text(widget,
                metric_ ? TextSpec{0, "Ears per\nMetric Ton", nullptr} : TextSpec{0, "Ears per\nBushel", nullptr});
  button(kPriceButton)
      .label_box()
      .set_text(widget,
                metric_ ? TextSpec{0, "Price per\nMetric Ton", nullptr} : TextSpec{0, "Price per\nBushel", nullptr});
  const float thresholds[] = {crop.moderate_misplacement_threshold(), crop.severe_misplacement_threshold()};
  for (int i = 0; i < 2; ++i) {
    const TextSpec label = metric_ ? TextSpec{0, "Ear Loss for\nMisp. %.1f cm", nullptr}
                                   : TextSpec{0, "Ear Loss for\nMisp. %.1f\"", nullptr};
    const TextArg translated(label);
    const char* format = check_printf_args(nullptr, {{"f", "lf"}}, translated) ? translated.text() : label.message_id;
    const double shown = metric_ ? thresholds[i] * kEconomicsCmPerInch : thresholds[i];
    char text[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, shown);
#pragma GCC diagnostic pop
    misplacement_labels_[static_cast<std::size_t>(i)] = text;
    button(i == 0 ? kModerateButton : kSevereButton)
        .label_box()
        .set_text(widget, TextArg(misplacement_labels_[static_cast<std::size_t>(i)].c_str()));
  }
  const TextArg active(TextSpec{0, " (Active)", nullptr});
  const TextArg name(crop.ryzel().name().c_str());
  if (crop.active()) {
    crop_box().set_text(widget, &name, &active);
  } else {
    crop_box().set_text(widget, name);
  }
  crop_box().set_colors(kBlack, crop.active() ? kEconomicsYellow : kWhite);
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigAlertEconomicsScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigAlertEconomicsScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  const EconomicsField* field = economics_field_of_item(item);
  if (field == nullptr) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, field->title, nullptr}.translated(), -1, -1);
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", field->decimals,
                static_cast<double>((veltrin::config::active_crop(config()).*field->read)()));
  editor.set_edit_text(field->max_chars, text);
}

int ConfigAlertEconomicsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                             EditResult*) {
  if (item != 0) return item;
  const EconomicsField* field = economics_field_of_button(button_index);
  return field != nullptr ? field->item : 0;
}

int ConfigAlertEconomicsScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const EconomicsField* field = economics_field_of_item(item);
  if (field == nullptr) {
    show_previous_window(1);
    return item;
  }
  // An empty entry stores 0.
  const veltrin::config::TypedValue<float> typed =
      veltrin::config::typed_value(field->limits(), text != nullptr && text[0] != '\0' ? text : "0");
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  const auto verdict = edit_crop(veltrin::config::active_crop(config()), field->write, typed.stored);
  return edit_outcome(verdict, item, result);
}

void ConfigAlertEconomicsScreen::browse_enter() { show_previous_window(1); }

int ConfigAlertEconomicsScreen::scroll(int, int) { return 0; }

void ConfigAlertEconomicsScreen::back() { lintrel_editor_back(*this); }

void ConfigAlertEconomicsScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kEconomicsStyle, 0);
  if (selection_window().is_open() && selection_window().active_item() != 0) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
