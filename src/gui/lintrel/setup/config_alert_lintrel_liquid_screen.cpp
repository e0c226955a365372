/*
 * Shows three liquid alert limits of the active crop as buttons and lets each be changed on a
 * number pad. Descriptor tables built here lay out the buttons and tie each to an editor item;
 * update() fills their values from the configuration and remembers the display units.
 * open_editor() starts the pad from the stored value, and apply_value() checks the typed text
 * against the limits before writing it to the crop. Item 0 stands for no editor throughout, and
 * draw() and the navigation labels switch on it.
 */
#include "gui/lintrel/setup/config_alert_lintrel_liquid_screen.h"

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

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using LiquidAlerts = ConfigAlertLintrelLiquidScreen;

constexpr uint32_t kLiquidAlertsMask = 0x1400;
constexpr int kLiquidAlertsStyle = 10;
constexpr int kLiquidAlertsValueLayout = 1;
constexpr int kCropsTab = 2;
constexpr int kLiquidAlertsSidedress = 2;
// Columns are 135 apart and tiles 133 wide, rows 96 apart and tiles 94 high, which leaves a gap of
// 2 both ways. The first row starts at 46, where the crop name line (top 4, height 42) ends.
constexpr int kLiquidAlertsColumns[] = {0, 135, 270, 405};
constexpr int kLiquidAlertsRows[] = {46, 142, 238, 334};
constexpr RgbColor kLiquidAlertsYellow{1, 1, 0};

// The lower limit's button and pad use this factor too, so both pressure limits convert alike.
double pressure_factor() { return veltrin::config::PlanterConfig_CTCrop_liquid_pressure_threshold_max_limits().factor; }
double flow_factor() { return veltrin::config::PlanterConfig_CTCrop_liquid_flow_deviation_limit_limits().factor; }

// Fills in the number format and the metric factor; the unit texts stay empty, so the buttons show
// bare numbers.
TextBoxFormat liquid_alert_format(const char* format, double factor) {
  return {TextArg(format), TextArg(), 0.0f, static_cast<float>(factor), TextArg(), TextArg(), TextArg()};
}

// Places a tile by its index, four to a row: index 4, the flow button, gives column 4 % 4 = 0 and
// row 4 / 4 = 1, so its corner is at (0, 142). The three limit tiles carry the editor item they
// open.
SettingButtonDescriptor liquid_alert_button(int32_t index) {
  const Rect rect{kLiquidAlertsColumns[index % 4], kLiquidAlertsRows[index / 4], 133, 94};
  switch (index) {
    case LiquidAlerts::kUpperButton:
      return {index,
              kLiquidAlertsStyle,
              rect,
              TextSpec{0, "Pressure Sensor\nUpper Limit", nullptr},
              TextArg(),
              kLiquidAlertsValueLayout,
              liquid_alert_format("%.1f", pressure_factor()),
              -1,
              LiquidAlerts::kUpperEntry,
              0,
              nullptr,
              0};
    case LiquidAlerts::kLowerButton:
      return {index,
              kLiquidAlertsStyle,
              rect,
              TextSpec{0, "Pressure Sensor\nLower Limit", nullptr},
              TextArg(),
              kLiquidAlertsValueLayout,
              liquid_alert_format("%.2f", pressure_factor()),
              -1,
              LiquidAlerts::kLowerEntry,
              0,
              nullptr,
              0};
    case LiquidAlerts::kFlowButton:
      return {index,
              kLiquidAlertsStyle,
              rect,
              TextSpec{0, "Flow Sensor\nLimit", nullptr},
              TextArg(),
              kLiquidAlertsValueLayout,
              liquid_alert_format("%.1f", flow_factor()),
              -1,
              LiquidAlerts::kFlowEntry,
              0,
              nullptr,
              0};
    // The remaining 13 tiles are blank: label-only layout, no text, and -1 where the others name
    // an editor item.
    default:
      return {index, kLiquidAlertsStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, 0, nullptr, 0};
  }
}

std::array<SettingButtonDescriptor, LiquidAlerts::kButtons> liquid_alert_buttons() {
  std::array<SettingButtonDescriptor, LiquidAlerts::kButtons> rows{};
  for (int i = 0; i < LiquidAlerts::kButtons; ++i) rows[static_cast<std::size_t>(i)] = liquid_alert_button(i);
  return rows;
}

const TextBoxDescriptor kLiquidAlertsCropRow{0, TextArg(), {0, 4, 540, 42}, kAlignCentre, 20, 16,
                                             0, 0,         kBlack,          kWhite,       {}};

// What the pad needs for one limit: its title, and the factor that takes the stored value to
// metric.
struct LiquidAlertEntry {
  TextSpec title;
  double factor;
};

// Anything but the upper or lower entry is answered as the flow limit, so callers must check the
// item's range first, as open_editor() does.
LiquidAlertEntry liquid_alert_entry(int item) {
  if (item == LiquidAlerts::kUpperEntry) return {{0, "Pressure Sensor Upper Limit", nullptr}, pressure_factor()};
  if (item == LiquidAlerts::kLowerEntry) return {{0, "Pressure Sensor Lower Limit", nullptr}, pressure_factor()};
  return {{0, "Flow Sensor Limit", nullptr}, flow_factor()};
}

// Gives the value in stored units; open_editor() applies the metric factor.
float liquid_alert_value(const veltrin::config::PlanterConfig_Crop& crop, int item) {
  if (item == LiquidAlerts::kUpperEntry) return crop.liquid_pressure_threshold_max();
  if (item == LiquidAlerts::kLowerEntry) return crop.liquid_pressure_threshold_min();
  return crop.liquid_flow_deviation_limit();
}

}  // namespace

ConfigAlertLintrelLiquidScreen::ConfigAlertLintrelLiquidScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_{kLiquidAlertsCropRow} {
  // Built once, at the first construction, and shared by later instances, so the table outlives
  // each screen. The factors in the button formats are fixed at that moment, while the pad asks
  // for its factor at each opening.
  static const std::array<SettingButtonDescriptor, kButtons> rows = liquid_alert_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), 1);
}

ConfigAlertLintrelLiquidScreen::~ConfigAlertLintrelLiquidScreen() {
  // show_screen() registers this object as a subscriber, so it must be taken off before it is
  // destroyed, if the GUI data still exists.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigAlertLintrelLiquidScreen::config() const {
  // Without data the protobuf default instance stands in, so callers can read fields without a
  // null check.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigAlertLintrelLiquidScreen::show_screen(GuiData data, GtkWidget* widget) {
  crop_box().set_widget(widget);
  show_with_params(data, widget);
  set_title(TextSpec{0, "Lintrel Crop Liquid Setup", nullptr});
  set_tab_bar(1, kCropsTab);
  if (data) data->register_subscriber(this, window_id(), kLiquidAlertsMask, 0, 0, 0);
}

// Units and system mode come from the argument, but the limits come through config(), which reads
// the screen's own data(). With a null argument metric_ keeps its last value and the crop line is
// shown.
void ConfigAlertLintrelLiquidScreen::update(GuiData data, int redraw) {
  bool sidedress = false;
  if (data) {
    metric_ = data->display_config().display_units == 1;
    sidedress = data->live().system_info.system_mode == kLiquidAlertsSidedress;
  }
  GtkWidget* widget = drawing_area();
  const auto& crop = veltrin::config::active_crop(config());
  const int units = metric_ ? 1 : 0;
  // The stored value goes in unconverted along with the units flag; the metric factor is part of
  // the button's value format.
  button(kUpperButton).value_box().set_float_value(widget, units, 1, crop.liquid_pressure_threshold_max());
  button(kLowerButton).value_box().set_float_value(widget, units, 1, crop.liquid_pressure_threshold_min());
  button(kFlowButton).value_box().set_float_value(widget, units, 1, crop.liquid_flow_deviation_limit());
  const TextArg active(TextSpec{0, " (Active)", nullptr});
  const TextArg name(crop.ryzel().name().c_str());
  // active_crop() may return a crop whose active flag is not set; its name then appears without
  // the suffix and on white instead of yellow.
  if (crop.active()) {
    crop_box().set_text(widget, &name, &active);
  } else {
    crop_box().set_text(widget, name);
  }
  crop_box().set_colors(kBlack, crop.active() ? kLiquidAlertsYellow : kWhite);
  crop_box().set_hidden(sidedress);
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigAlertLintrelLiquidScreen::update_enter_label() {
  update_nav_buttons();
  // While an editor is active the labels from update_nav_buttons() stand; the Up and Down labels
  // are blanked just for the plain button view.
  if (selection_window().active_item() != 0) return;
  set_up_button(TextArg(), 0, 0);
  set_down_button(TextArg(), 0, 0);
  SelectionWindow& editor = selection_window();
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigAlertLintrelLiquidScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // An unknown item is opened as item 0 in closed mode, which draw() and update_enter_label() take
  // as no editor.
  if (item < kUpperEntry || item > kFlowEntry) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  const LiquidAlertEntry entry = liquid_alert_entry(item);
  editor.open(item, selection_mode::kNumberPad, entry.title.translated(), -1, -1);
  double shown = liquid_alert_value(veltrin::config::active_crop(config()), item);
  // metric_ dates from the last update(), so the pad opens in the units the buttons were last
  // filled for.
  if (metric_) shown *= entry.factor;
  char text[32];
  // One decimal, to agree with set_decimals(1) in apply_value(): a stored 12.34 in non-metric
  // units opens as "12.3".
  std::snprintf(text, sizeof text, "%.1f", shown);
  editor.set_edit_text(-1, text);
}

// The three editors here are number pads without list rows, so there is no choice to store and the
// item is handed back unchanged.
int ConfigAlertLintrelLiquidScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

// Works in two stages: the text is parsed and judged against the limits, then the stored form of
// the number goes to the setter for the item. A refusal at either stage is reported through
// edit_outcome(), and a refused text never reaches the setter.
int ConfigAlertLintrelLiquidScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item < kUpperEntry || item > kFlowEntry) return item;
  namespace cfg = veltrin::config;
  // Judged at the pad's one decimal.
  cfg::ValueLimits<float> limits =
      item == kUpperEntry   ? cfg::PlanterConfig_CTCrop_liquid_pressure_threshold_max_limits()
      : item == kLowerEntry ? cfg::PlanterConfig_CTCrop_liquid_pressure_threshold_min_limits()
                            : cfg::PlanterConfig_CTCrop_liquid_flow_deviation_limit_limits();
  limits.set_decimals(1);
  const cfg::TypedValue<float> typed = cfg::typed_value(limits, text != nullptr ? text : "");
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  const float value = typed.stored;
  // Looked up again here, not kept from the opening of the pad, so the edit goes to the crop that
  // is active when the value is entered.
  const auto& crop = veltrin::config::active_crop(config());
  ValidationResult verdict;
  if (item == kUpperEntry) {
    verdict = edit_crop(crop, &veltrin::config::set_crop_liquid_pressure_threshold_max, value);
  } else if (item == kLowerEntry) {
    verdict = edit_crop(crop, &veltrin::config::set_crop_liquid_pressure_threshold_min, value);
  } else {
    verdict = edit_crop(crop, &veltrin::config::set_crop_liquid_flow_deviation_limit, value);
  }
  return edit_outcome(verdict, item, result);
}

void ConfigAlertLintrelLiquidScreen::browse_enter() { show_previous_window(1); }

int ConfigAlertLintrelLiquidScreen::scroll(int, int) { return 0; }

void ConfigAlertLintrelLiquidScreen::back() { lintrel_editor_back(*this); }

// The background goes first and the frame last, over the content. Between them comes either the
// editor or the tabs, buttons and crop line, never both.
void ConfigAlertLintrelLiquidScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kLiquidAlertsStyle, 0);
  if (selection_window().is_open() && selection_window().active_item() != 0) {
    // A true result from the editor's draw has the navigation labels redone before draw_frame()
    // runs in the same pass.
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_tab_bar(cr);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
