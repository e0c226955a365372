#include "gui/liquid/setup/kdose_setup_alerts_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/crops/crop_product_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ValidationResult;
using Alerts = KDoseSetupAlertsScreen;
using CropProduct = veltrin::config::PlanterConfig_Crop_Product;
using AlertsProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Configuration, display settings and units; the fourth word's 0x2.
constexpr uint32_t kAlertsMask0 = 0x400 | 0x800 | 0x1000;
constexpr uint32_t kAlertsMask3 = 0x2;
constexpr int kAlertsStyle = 10;
constexpr int kAlertsValueLayout = 1;
constexpr int kAlertsWindow = 185;
constexpr int kTargetRateWindow = 200;
constexpr int kEnabledColour = 1;
constexpr int kDisabledColour = 8;
constexpr int kSidedressMode = 2;
constexpr RgbColor kAlertsYellow{1, 1, 0};
constexpr RgbColor kAlertsLabelGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

constexpr int kFlowAlertValues[] = {25, 50, 75, 85, 90, 95, 98};
constexpr int kFlowAlarmValues[] = {10, 25, 50, 70, 90};
constexpr int kTankValues[] = {30, 25, 20, 15, 10, 5, 2};
constexpr int kLowPressureValues[] = {20, 15, 10, 5};

// The five alerts, by their list item (the entry is the next item).
struct AlertKind {
  int list;
  const char* name;
  const char* disabled_label;
  const char* list_message;
  const char* entry_message;
  std::span<const int> values;
};

const AlertKind kAlertKinds[] = {
    {Alerts::kFlowAlertList, "Flow Alert", "Flow Alert\n(disabled)",
     "Flow Alert Error\nWhen a row is outside the Alert range it will be yellow",
     "Flow Alert Error\nWhen a row is outside the Alert range (now %d%% - %d%% it will be yellow", kFlowAlertValues},
    {Alerts::kFlowAlarmList, "Flow Alarm", "Flow Alarm\n(disabled)",
     "Flow Alarm Error\nWhen a row is below the Alarm rate it will be red",
     "Flow Alarm Error\nWhen a row is below the Alarm rate it will be red", kFlowAlarmValues},
    {Alerts::kTankAlertList, "Tank Alert", "Tank Alert\n(disabled)",
     "Tank Alert Amount\nWhen a tank has less than the alert amount it will be yellow",
     "Tank Alert Amount\nWhen a tank has less than the alert amount it will be yellow", kTankValues},
    {Alerts::kTankAlarmList, "Tank Alarm", "Tank Alarm\n(disabled)",
     "Tank Alarm Amount\nWhen a has less than the alarm amount it will be red",
     "Tank Alarm Amount\nWhen a tank has less than the alarm amount it will be red", kTankValues},
    {Alerts::kLowPressureList, "Low Pressure", "Low Pressure\n(disabled)",
     "Low Pressure Warning\nWhen the pressure is less than\nthe warning value it will be red",
     "Low Pressure Warning\nWhen the pressure is less than\nthe warning value it will be red", kLowPressureValues},
};

// The alert of a list or entry item, null for another item.
const AlertKind* alert_of(int item) {
  for (const AlertKind& kind : kAlertKinds) {
    if (item == kind.list || item == kind.list + 1) return &kind;
  }
  return nullptr;
}

int stored_percent(const CropProduct& p, int list) {
  switch (list) {
    case Alerts::kFlowAlertList:
      return static_cast<int>(p.flow_alert());
    case Alerts::kFlowAlarmList:
      return static_cast<int>(p.flow_alarm());
    case Alerts::kTankAlertList:
      return static_cast<int>(p.tank_alert());
    default:
      return static_cast<int>(p.tank_alarm());
  }
}

bool alert_enabled(const CropProduct& p, int list) {
  switch (list) {
    case Alerts::kFlowAlertList:
      return p.enable_flow_alert();
    case Alerts::kFlowAlarmList:
      return p.enable_flow_alarm();
    case Alerts::kTankAlertList:
      return p.enable_tank_alert();
    case Alerts::kTankAlarmList:
      return p.enable_tank_alarm();
    default:
      return p.enable_low_pressure_warning();
  }
}

std::string band_text(int value) { return format_with_numbers(TextArg("%d%% - %d%%"), value, 200 - value); }
std::string percent_text(int value) { return format_with_number(TextArg("%d%%"), value); }

SettingButtonDescriptor alerts_button(int32_t index, int32_t x, int32_t y, const char* label, int32_t item,
                                      TextBoxFormat format = {}) {
  return {index, kAlertsStyle, {x, y, 133, 94}, TextSpec{0, label, nullptr}, TextArg(), kAlertsValueLayout, format,
          -1,    item,         -1,              nullptr,                     0};
}

const std::array<SettingButtonDescriptor, Alerts::kButtons> kAlertsButtons = {{
    alerts_button(0, 0, 46, "Product 1 Alerts", -1),
    alerts_button(1, 135, 46, "Product 2 Alerts", -1),
    alerts_button(2, 0, 46, "Flow Alert", Alerts::kFlowAlertList),
    alerts_button(3, 135, 46, "Flow Alarm", Alerts::kFlowAlarmList),
    alerts_button(4, 270, 46, "Tank Alert", Alerts::kTankAlertList),
    alerts_button(5, 405, 46, "Tank Alarm", Alerts::kTankAlarmList),
    alerts_button(6, 0, 142, "Low Pressure", Alerts::kLowPressureList),
    alerts_button(7, 135, 142, "Row Fail Liquid", Alerts::kRowFailureList),
    alerts_button(8, 270, 142, "Row by Row\nVariation", -1),
}};

const std::array<TextBoxDescriptor, 2> kAlertsBoxes = {{
    {0, TextArg(), {0, 4, 540, 42}, kAlignCentre, 24, 16, 0, 0, kBlack, kWhite, {}},
    {1, TextArg(), {545, 287, 90, 37}, kAlignCentre, 16, 12, 0, 0, kBlack, kWhite, {}},
}};

veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> alerts_change_set() { return kdose_change_set(); }

}  // namespace

KDoseSetupAlertsScreen::KDoseSetupAlertsScreen(int32_t window_id) : ConfigScreen(window_id), text_box_rows_(kAlertsBoxes) {
  set_setting_buttons(kAlertsButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), static_cast<int>(text_boxes_.size()));
}

KDoseSetupAlertsScreen::~KDoseSetupAlertsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int KDoseSetupAlertsScreen::item() const { return selection_window().active_item(); }

const veltrin::config::PlanterConfig& KDoseSetupAlertsScreen::config() const {
  return data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
}

const CropProduct& KDoseSetupAlertsScreen::crop_product() const {
  const auto& crop = veltrin::config::active_crop(config());
  return product_index_ >= 0 && product_index_ < crop.product_size() ? crop.product(product_index_)
                                                                      : CropProduct::default_instance();
}

void KDoseSetupAlertsScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int asked = widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param3")) : -1;
  const veltrin::config::PlanterConfig& current =
      data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  if (kdose_product_param(asked) >= 0) {
    product_index_ = asked;
    create_missing_fertility_product(current, asked);
  } else {
    int in_use = 0;
    int only = -1;
    for (int i = 0; i < kKDoseProductCount; ++i) {
      if (!fertility_product_is_active(current, i)) continue;
      ++in_use;
      only = i;
    }
    product_index_ = in_use == 1 ? only : -1;
  }
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kAlertsMask0, 0, 0, kAlertsMask3);
}

void KDoseSetupAlertsScreen::update(GuiData data, int first) {
  if (data) metric_ = data->display_config().display_units == 1;
  const veltrin::config::PlanterConfig& current = config();
  if (product_index_ < 0) {
    set_title(TextSpec{0, "Crop Liquid Setup", nullptr});
  } else {
    GString* title = g_string_new(nullptr);
    veltrin::config::fertility_product_name(title, current, product_index_, false);
    if (title->len == 0) {
      g_string_assign(title, format_with_number(TextSpec{0, "Product %d", nullptr}, product_index_ + 1).c_str());
    }
    g_string_append(title, TextSpec{0, " Alerts (", nullptr}.translated());
    veltrin::config::fertility_product_type_name(title, current, product_index_, true);
    g_string_append_c(title, ')');
    set_title(TextArg(title->str));
    g_string_free(title, TRUE);
  }
  GtkWidget* widget = drawing_area();
  const auto& crop = veltrin::config::active_crop(current);
  const TextArg crop_name(crop.ryzel().name().c_str());
  if (crop.active()) {
    const TextArg active(TextSpec{0, " (Active)", nullptr});
    text_box(0).set_text(widget, &crop_name, &active);
    text_box(0).set_colors(kBlack, kAlertsYellow);
  } else {
    text_box(0).set_text(widget, &crop_name, nullptr);
    text_box(0).set_colors(kBlack, kWhite);
  }
  const bool sidedress = data && data->system_mode_is_2();
  text_box(0).set_hidden(item() != kPage || sidedress);
  if (product_index_ < 0) {
    fill_chooser();
  } else {
    fill_page();
  }
  update_enter_label();
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseSetupAlertsScreen::fill_chooser() {
  GtkWidget* widget = drawing_area();
  for (int i = 2; i < kButtons; ++i) {
    button(i).set_style(widget, kHiddenButtonStyle, 0);
    button(i).set_invalid();
  }
  const veltrin::config::PlanterConfig& current = config();
  for (int i = 0; i < kKDoseProductCount; ++i) {
    const bool in_use = fertility_product_is_active(current, i);
    button(i).set_style(widget, in_use ? kAlertsStyle : kHiddenButtonStyle, 0);
    button(i).set_validity(in_use);
    if (!in_use) continue;
    const std::string value = current.fertility().product(i).blend_name() + TextSpec{0, " Alerts", nullptr}.translated();
    button(i).value_box().set_style_colors(1, veltrin::config::product_colors(i).background, kBlack);
    button(i).value_box().set_text(widget, TextArg(value.c_str()));
  }
}

void KDoseSetupAlertsScreen::fill_page() {
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < 2; ++i) {
    button(i).set_style(widget, kHiddenButtonStyle, 0);
    button(i).set_invalid();
  }
  const CropProduct& p = crop_product();
  for (int k = 0; k < 5; ++k) {
    const AlertKind& kind = kAlertKinds[k];
    SettingButton& b = button(2 + k);
    const bool enabled = alert_enabled(p, kind.list);
    b.label_box().set_text(widget, TextSpec{0, enabled ? kind.name : kind.disabled_label, nullptr});
    b.label_box().set_style_colors(0, kAlertsLabelGrey, enabled ? kWhite : kAlertsYellow);
    std::string value;
    if (kind.list == kLowPressureList) {
      value = metric_ ? format_with_number(TextArg("%.0f kPa"), p.low_pressure_warning() * kKDoseKilopascalsPerPsi)
                      : format_with_number(TextArg("%.0f psi"), static_cast<double>(p.low_pressure_warning()));
    } else {
      const int stored = stored_percent(p, kind.list);
      value = kind.list == kFlowAlertList ? band_text(stored) : percent_text(stored);
    }
    b.value_box().set_text(widget, TextArg(value.c_str()));
    b.set_style(widget, kAlertsStyle, 0);
    b.set_valid();
  }
  button(7).value_box().set_text(
      widget, TextArg(veltrin::config::kLiquidRowFailureActionNames.name(p.row_failure_action()).translated()));
  button(7).set_style(widget, kAlertsStyle, 0);
  button(7).set_valid();
  const veltrin::config::PlanterConfig& current = config();
  const bool meridox = has_fertility_product(current, product_index_) &&
                       current.fertility().product(product_index_).control_style() == AlertsProduct::CONTROL_STYLE_MERIDOX;
  button(kTargetButton).set_style(widget, meridox ? kAlertsStyle : kHiddenButtonStyle, 0);
  button(kTargetButton).set_validity(meridox);
  if (meridox) {
    const float target = p.meridox_target_or_auto();
    const std::string text =
        target <= 0.0f ? std::string(TextSpec{0, "Auto", nullptr}.translated())
        : metric_ ? format_with_number(TextArg("%.2f l/hec"), target * kKDoseLitresPerGallon * 2.471053816137119)
                  : format_with_number(TextArg("%.2f gal/acre"), static_cast<double>(target));
    button(kTargetButton).value_box().set_text(widget, TextArg(text.c_str()));
  }
}

void KDoseSetupAlertsScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kAlertsStyle, 0);
  draw_frame(cr);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_text_boxes(cr);
}

void KDoseSetupAlertsScreen::update_enter_label() {
  update_nav_buttons();
  const int shown_item = item();
  const AlertKind* kind = alert_of(shown_item);
  if (kind != nullptr && shown_item <= kLowPressureEntry) {
    const bool enabled = alert_enabled(crop_product(), kind->list);
    const std::string label = format_with_texts(TextArg("%s\n%s"), TextSpec{0, kind->name, nullptr}.translated(),
                                                TextSpec{0, enabled ? "Enabled" : "Disabled", nullptr}.translated());
    set_up_button(TextArg(label.c_str()), enabled ? kEnabledColour : kDisabledColour, 0);
  } else {
    set_up_button(TextArg(), 1, 0);
  }
  const bool tank_list = shown_item == kTankAlertList || shown_item == kTankAlarmList;
  if (tank_list) {
    set_down_button(TextSpec{0, "Tank Action\n\n\n", nullptr}, 1, 0);
    text_box(1).set_text(
        drawing_area(),
        TextArg(veltrin::config::kLiquidTankActionNames.name(crop_product().tank_alert_alarm_action()).translated()));
  } else {
    set_down_button(TextArg(), 1, 0);
  }
  text_box(1).set_hidden(!tank_list);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseSetupAlertsScreen::open_editor(int opened, int) {
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  SelectionWindow& editor = selection_window();
  const CropProduct& p = crop_product();
  auto add = [&editor](int value, const std::string& text) {
    editor.add_item(value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  };
  const AlertKind* kind = product_index_ >= 0 ? alert_of(opened) : nullptr;
  if (kind != nullptr && opened == kind->list) {
    const bool pressure = opened == kLowPressureList;
    const double stored = pressure ? p.low_pressure_warning() : stored_percent(p, opened);
    int selected = -1;
    for (std::size_t i = 0; i < kind->values.size(); ++i) {
      if (kind->values[i] == stored) selected = static_cast<int>(i);
    }
    std::string message = TextSpec{0, kind->list_message, nullptr}.translated();
    if (selected < 0) {
      if (opened == kFlowAlertList) {
        message += format_with_numbers(TextArg(" (now %d%% - %d%%)"), static_cast<int>(stored), 200 - static_cast<int>(stored));
      } else if (pressure) {
        message += metric_ ? format_with_number(TextArg("\n(now set to %.0f kPa)"), stored * kKDoseKilopascalsPerPsi)
                           : format_with_number(TextArg("\n(now set to %.0f psi)"), stored);
      } else {
        message += format_with_number(TextArg(" (now %d%%)"), static_cast<int>(stored));
      }
    }
    editor.open(opened, selection_mode::kGrid, message.c_str(), -1, -1);
    for (std::size_t i = 0; i < kind->values.size(); ++i) {
      const int v = kind->values[i];
      const std::string text = opened == kFlowAlertList ? band_text(v)
                               : pressure ? (metric_ ? format_with_number(TextArg("%.0f kPa "), v * kKDoseKilopascalsPerPsi)
                                                     : format_with_number(TextArg("%d psi"), v))
                                          : percent_text(v);
      add(static_cast<int>(i), text);
    }
    add(static_cast<int>(kind->values.size()), TextSpec{0, "Other", nullptr}.translated());
    editor.select_row(selected >= 0 ? selected : static_cast<int>(kind->values.size()));
  } else if (kind != nullptr) {
    const int list = kind->list;
    const int stored = list == kLowPressureList ? 0 : stored_percent(p, list);
    const std::string message = list == kFlowAlertList
                                    ? format_with_numbers(TextSpec{0, kind->entry_message, nullptr}, stored, 200 - stored)
                                    : std::string(TextSpec{0, kind->entry_message, nullptr}.translated());
    editor.open(opened, selection_mode::kNumberPad, message.c_str(), -1, -1);
    const std::string value =
        list != kLowPressureList ? percent_text(stored)
        : metric_ ? format_with_number(TextArg("%.0f kPa"), p.low_pressure_warning() * kKDoseKilopascalsPerPsi)
                  : format_with_number(TextArg("%.0f psi"), static_cast<double>(p.low_pressure_warning()));
    editor.set_edit_text(-1, value.c_str());
  } else if (product_index_ >= 0 && (opened == kRowFailureList || opened == kTankActionList)) {
    const bool rows = opened == kRowFailureList;
    editor.open(opened, selection_mode::kGrid,
                TextSpec{0, rows ? "Action for Single Liquid Row Failure" : "Action for Tank Low", nullptr}.translated(),
                -1, -1);
    const veltrin::config::EnumNameMap& names =
        rows ? veltrin::config::kLiquidRowFailureActionNames : veltrin::config::kLiquidTankActionNames;
    for (int v = 0; v < 3; ++v) add(v, names.name(v).translated());
    editor.select_row(rows ? static_cast<int>(p.row_failure_action()) : static_cast<int>(p.tank_alert_alarm_action()));
  } else {
    editor.open(kPage, selection_mode::kClosed, nullptr, -1, -1);
    text_box(0).set_hidden(data() && data()->system_mode_is_2());
  }
  update_enter_label();
}

int KDoseSetupAlertsScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*, int button_index,
                                         EditResult* result) {
  if (shown_item == kPage) {
    if (product_index_ >= 0 && button_index == kTargetButton) {
      show_window(kTargetRateWindow, product_index_, 0, 1, -1);
    } else if (product_index_ < 0 && (button_index == 0 || button_index == 1)) {
      show_window(kAlertsWindow, 0, 0, 1, button_index);
    }
    return shown_item;
  }
  if (row < 0 || product_index_ < 0) return shown_item;
  const auto& crop = veltrin::config::active_crop(config());
  const auto type = crop.ryzel().type();
  const std::string& name = crop.ryzel().name();
  const auto product = static_cast<unsigned>(product_index_);
  using namespace veltrin::config;
  if (shown_item == kRowFailureList) {
    return kdose_edit_outcome(set_crop_product_row_failure_action(alerts_change_set(), type, name, product,
                                                                  static_cast<CropProduct::LiquidRowFailureAction>(row)),
                              shown_item, result);
  }
  if (shown_item == kTankActionList) {
    const ValidationResult verdict = set_crop_product_tank_action(alerts_change_set(), type, name, product,
                                                                  static_cast<CropProduct::LiquidTankAction>(row));
    return kdose_edit_outcome(verdict, shown_item, result) == 0 ? tank_action_parent_ : shown_item;
  }
  const AlertKind* kind = alert_of(shown_item);
  if (kind == nullptr || shown_item != kind->list) return shown_item;
  if (row >= static_cast<int>(kind->values.size())) return kind->list + 1;
  const int v = kind->values[static_cast<std::size_t>(row)];
  ValidationResult verdict;
  switch (kind->list) {
    case kFlowAlertList:
      verdict = set_crop_product_flow_alert(alerts_change_set(), type, name, product, static_cast<uint32_t>(v));
      break;
    case kFlowAlarmList:
      verdict = set_crop_product_flow_alarm(alerts_change_set(), type, name, product, static_cast<uint32_t>(v));
      break;
    case kTankAlertList:
      verdict = set_crop_product_tank_alert(alerts_change_set(), type, name, product, static_cast<uint32_t>(v));
      break;
    case kTankAlarmList:
      verdict = set_crop_product_tank_alarm(alerts_change_set(), type, name, product, static_cast<uint32_t>(v));
      break;
    default:
      verdict = set_crop_product_low_pressure_warning(alerts_change_set(), type, name, product, static_cast<float>(v));
      break;
  }
  return kdose_edit_outcome(verdict, shown_item, result);
}

int KDoseSetupAlertsScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item == kTankActionList) return tank_action_parent_;
  const AlertKind* kind = alert_of(shown_item);
  if (kind == nullptr || product_index_ < 0) return shown_item == kRowFailureList ? kPage : shown_item;
  if (shown_item == kind->list) return kPage;
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  // A percent is a count: a negative or oversized number is no setting.
  if (!ok || typed < 0.0 || typed > 4294967295.0) {
    result->ok = false;
    result->message = format_message_with_string(TextSpec{0, "The %s is invalid.", nullptr},
                                                 TextSpec{0, kind->name, nullptr}.translated());
    return shown_item;
  }
  const auto& crop = veltrin::config::active_crop(config());
  const auto type = crop.ryzel().type();
  const std::string& name = crop.ryzel().name();
  const auto product = static_cast<unsigned>(product_index_);
  const auto percent = static_cast<uint32_t>(typed);
  using namespace veltrin::config;
  ValidationResult verdict;
  switch (kind->list) {
    case kFlowAlertList:
      verdict = set_crop_product_flow_alert(alerts_change_set(), type, name, product, percent);
      break;
    case kFlowAlarmList:
      verdict = set_crop_product_flow_alarm(alerts_change_set(), type, name, product, percent);
      break;
    case kTankAlertList:
      verdict = set_crop_product_tank_alert(alerts_change_set(), type, name, product, percent);
      break;
    case kTankAlarmList:
      verdict = set_crop_product_tank_alarm(alerts_change_set(), type, name, product, percent);
      break;
    default:
      verdict = set_crop_product_low_pressure_warning(
          alerts_change_set(), type, name, product, static_cast<float>(metric_ ? typed / kKDoseKilopascalsPerPsi : typed));
      break;
  }
  return kdose_edit_outcome(verdict, shown_item, result);
}

void KDoseSetupAlertsScreen::browse_enter() {
  if (item() == kPage) show_previous_window(1);
}

void KDoseSetupAlertsScreen::browse_up() {
  const AlertKind* kind = alert_of(item());
  if (kind == nullptr || item() > kLowPressureEntry || product_index_ < 0) return;
  const auto& crop = veltrin::config::active_crop(config());
  const auto type = crop.ryzel().type();
  const std::string& name = crop.ryzel().name();
  const auto product = static_cast<unsigned>(product_index_);
  const bool flipped = !alert_enabled(crop_product(), kind->list);
  using namespace veltrin::config;
  switch (kind->list) {
    case kFlowAlertList:
      set_crop_product_enable_flow_alert(alerts_change_set(), type, name, product, flipped);
      break;
    case kFlowAlarmList:
      set_crop_product_enable_flow_alarm(alerts_change_set(), type, name, product, flipped);
      break;
    case kTankAlertList:
      set_crop_product_enable_tank_alert(alerts_change_set(), type, name, product, flipped);
      break;
    case kTankAlarmList:
      set_crop_product_enable_tank_alarm(alerts_change_set(), type, name, product, flipped);
      break;
    default:
      set_crop_product_enable_low_pressure_warning(alerts_change_set(), type, name, product, flipped);
      break;
  }
  const std::string label = format_with_texts(TextArg("%s\n%s"), TextSpec{0, kind->name, nullptr}.translated(),
                                              TextSpec{0, flipped ? "Enabled" : "Disabled", nullptr}.translated());
  set_up_button(TextArg(label.c_str()), flipped ? kEnabledColour : kDisabledColour, 0);
}

void KDoseSetupAlertsScreen::browse_down() {
  const int shown_item = item();
  if (shown_item != kTankAlertList && shown_item != kTankAlarmList) return;
  tank_action_parent_ = shown_item;
  select_item(kTankActionList, -1, 0);
}

void KDoseSetupAlertsScreen::back() {
  const int shown_item = item();
  const AlertKind* kind = alert_of(shown_item);
  if (kind != nullptr && shown_item == kind->list + 1) {
    select_item(kind->list, -1, 0);
    return;
  }
  if (shown_item == kPage) {
    show_previous_window(1);
    return;
  }
  if (kdose_wizard_moved_on(*this)) return;
  select_item(kPage, -1, 0);
}

void KDoseSetupAlertsScreen::home() { kdose_home(*this); }

int KDoseSetupAlertsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
