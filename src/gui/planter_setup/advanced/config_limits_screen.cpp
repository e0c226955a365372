#include "gui/planter_setup/advanced/config_limits_screen.h"

#include <gtk/gtk.h>

#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/limits/limit_tables.h"
#include "gui/config_screen/crop_limit_choices.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using LimitsCrop = veltrin::config::PlanterConfig_Crop;
using LimitsScreen = ConfigLimitsScreen;

constexpr uint32_t kLimitsChangeMask = 0x81400;
constexpr int kLimitsSidedressMode = 2;
constexpr int kLiquidAlertsWindow = 110;
constexpr int kLimitsBackgroundStyle = 10;
constexpr RgbColor kLimitsYellow{1, 1, 0};
constexpr int kLimitsHelpFont = 14;
constexpr Rect kCommandedTargetHelp{84, 344, 180, 60};
constexpr Rect kSetPointTargetHelp{276, 344, 180, 60};

struct KeypadEntry {
  int item;
  TextSpec title;
  int length;
  const char* format;
};

const KeypadEntry kLimitsKeypads[] = {
    {LimitsScreen::kPopulationAlarmPad, TextSpec{0, "Population Alarm Limit", nullptr}, 4, "%.f"},
    {LimitsScreen::kSingulationPad, TextSpec{0, "Singulation Alert Limit", nullptr}, 5, "%.f"},
    {LimitsScreen::kSmoothRidePad, TextSpec{0, "Smooth Ride Alert Limit", nullptr}, 4, "%.f"},
    {LimitsScreen::kSpacingPad, TextSpec{0, "Spacing Alert Limit", nullptr}, 4, "%.f"},
    {LimitsScreen::kGroundContactPad, TextSpec{0, "Ground Contact Alert Limit", nullptr}, 4, "%.f"},
    {LimitsScreen::kSriPad, TextSpec{0, "SRI Alert Limit", nullptr}, 4, "%.0f"},
};

struct ListEntry {
  int item;
  TextSpec title;
  const char* format;
};

const ListEntry kLimitsLists[] = {
    {LimitsScreen::kPopulationLimitList, TextSpec{0, "Population Alert Limit", nullptr}, "%d"},
    {LimitsScreen::kPopulationAlarmList, TextSpec{0, "Population Alarm Limit", nullptr}, "%.1f%%"},
    {LimitsScreen::kSingulationList, TextSpec{0, "Singulation Alert Limit", nullptr}, "%.1f%%"},
    {LimitsScreen::kSmoothRideList, TextSpec{0, "Smooth Ride Alert Limit", nullptr}, "%.1f%%"},
    {LimitsScreen::kSpacingList, TextSpec{0, "Spacing Alert Limit", nullptr}, "%.1f%%"},
    {LimitsScreen::kGroundContactList, TextSpec{0, "Ground Contact Alert Limit", nullptr}, "%.1f%%"},
};

// The stored value an item edits, in stored units.
float current_value(const LimitsCrop& crop, int item) {
  switch (item) {
    case LimitsScreen::kPopulationLimitList:
    case LimitsScreen::kPopulationLimitPad:
      return crop.population_alert_deviation();
    case LimitsScreen::kPopulationAlarmList:
    case LimitsScreen::kPopulationAlarmPad:
      return crop.population_alarm_low_pct();
    case LimitsScreen::kSingulationList:
    case LimitsScreen::kSingulationPad:
      return crop.singulation_alert_limit();
    case LimitsScreen::kSmoothRideList:
    case LimitsScreen::kSmoothRidePad:
      return crop.ride_quality_alert_limit();
    case LimitsScreen::kSpacingList:
    case LimitsScreen::kSpacingPad:
      return crop.spacing_alert_limit();
    case LimitsScreen::kGroundContactList:
    case LimitsScreen::kGroundContactPad:
      return crop.ground_contact_alert_limit();
    default:
      return crop.sri_alert_threshold();
  }
}

void set_box_colours(TextBox& box, RgbColor bg) { box.set_colors(bg, kBlack); }

}  // namespace

ConfigLimitsScreen::ConfigLimitsScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(config_limits_text_boxes()) {
  const std::array<SettingButtonDescriptor, kLimitsButtonCount> rows = config_limits_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kLimitsButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kLimitsTextBoxCount);
}

ConfigLimitsScreen::~ConfigLimitsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const LimitsCrop& ConfigLimitsScreen::crop() const {
  return data() ? veltrin::config::active_crop(data()->config().config.config()) : LimitsCrop::default_instance();
}

void ConfigLimitsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  requested_item_ = open_item();
  if (data && data->live().system_info.system_mode == kLimitsSidedressMode) {
    show_window(kLiquidAlertsWindow, -1, -1, 1, -1);
    return;
  }
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Limit Adjustments", nullptr});
  if (data) data->register_subscriber(this, window_id(), kLimitsChangeMask, 0, 0, 0);
  update(data, 0);
}

void ConfigLimitsScreen::update(GuiData data, int first) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1 ? 1 : 0;
  GtkWidget* widget = drawing_area();
  const LimitsCrop& active = crop();

  TextBox& heading = text_boxes_[kCropHeadingBox];
  heading.set_style_colors(0, kBoxGrey, active.active() ? kLimitsYellow : kWhite);
  const TextArg name(active.ryzel().name().c_str());
  const TextArg marker = active.active() ? TextArg(TextSpec{0, " (Active)", nullptr}) : TextArg("");
  heading.set_text(widget, &name, &marker);

  buttons_[kPopulationLimitButton].value_box().set_float_value(widget, metric_, 1, active.population_alert_deviation());
  buttons_[kPopulationAlarmButton].value_box().set_float_value(widget, metric_, 1, active.population_alarm_low_pct());
  buttons_[kSmoothRideButton].value_box().set_float_value(widget, metric_, 1, active.ride_quality_alert_limit());
  buttons_[kGroundContactButton].value_box().set_float_value(widget, metric_, 1, active.ground_contact_alert_limit());
  buttons_[kSriButton].value_box().set_float_value(widget, metric_, 1, active.sri_alert_threshold());

  const auto inches = veltrin::config::PlanterConfig_CTCrop_severe_misplacement_threshold_limits();
  const double factor = metric_ == 1 ? inches.factor : 1.0;
  const std::string pair = format_with_numbers(
      metric_ == 1 ? TextArg(TextSpec{0, "%.2f, %.2f cm", nullptr}) : TextArg(TextSpec{0, "%.2f, %.2f\"", nullptr}),
      active.severe_misplacement_threshold() * factor, active.moderate_misplacement_threshold() * factor);
  buttons_[kMisplacementButton].value_box().set_text(widget, TextArg(pair.c_str()));

  TextBox& auto_target = text_boxes_[kAutoTargetBox];
  const bool target_on = active.population_auto_target_enabled();
  auto_target.set_text(widget, target_on ? TextArg(TextSpec{0, "ON", nullptr}) : TextArg(TextSpec{0, "OFF", nullptr}));
  set_box_colours(auto_target, target_on ? kBoxGrey : kLimitsYellow);

  show_display_mode();
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigLimitsScreen::show_display_mode() {
  GtkWidget* widget = drawing_area();
  const LimitsCrop& active = crop();
  const int mode = active.singulation_spacing_display_mode();
  TextBox& mode_box = text_boxes_[kSeedDisplayModeBox];
  mode_box.set_text(widget, singulation_spacing_display_mode_text(mode));
  TextBox& singulation = buttons_[kSingulationButton].value_box();
  TextBox& spacing = buttons_[kSpacingLimitButton].value_box();
  const bool off = mode == LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF;
  for (TextBox* box : {&mode_box, &singulation, &spacing}) set_box_colours(*box, off ? kLimitsYellow : kBoxGrey);
  if (off) {
    const TextArg off_text(TextSpec{0, "OFF", nullptr});
    singulation.set_text(widget, off_text);
    spacing.set_text(widget, off_text);
    return;
  }
  singulation.set_float_value(widget, metric_, 1, active.singulation_alert_limit());
  spacing.set_float_value(widget, metric_, 1, active.spacing_alert_limit());
}

int ConfigLimitsScreen::requested_item() const { return requested_item_; }

void ConfigLimitsScreen::open_editor(int item, int) {
  if (item != requested_item_) {
    requested_item_ = 0;
    set_window_params(-1, 0, -1);
  }
  if (item == 0) {
    selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
  } else {
    fill_editor(item);
  }
  GtkWidget* widget = drawing_area();
  for (SettingButton& b : buttons_) b.set_style(widget, item == 0 ? kLimitsBackgroundStyle : kHiddenButtonStyle, 0);
  text_boxes_[kCropHeadingBox].set_hidden(item != 0);
  text_boxes_[kSeedDisplayModeBox].set_hidden(item != kSingulationList && item != kSpacingList);
  text_boxes_[kAutoTargetBox].set_hidden(item != kPopulationLimitList);
  update_enter_label();
}

void ConfigLimitsScreen::fill_editor(int item) {
  SelectionWindow& editor = selection_window();
  const LimitsCrop& active = crop();
  if (item == kSingulationList || item == kSpacingList) {
    display_mode_at_list_open_ = active.singulation_spacing_display_mode();
  }
  for (const ListEntry& list : kLimitsLists) {
    if (list.item != item) continue;
    editor.open(item, selection_mode::kGrid, list.title.translated(), -1, -1);
    fill_list(item, current_value(active, item));
    return;
  }
  if (item == kPopulationLimitPad) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Population Alert Limit", nullptr}.translated(), -1, -1);
    const double factor = veltrin::config::PlanterConfig_CTCrop_population_alert_deviation_limits().factor;
    const float value = active.population_alert_deviation();
    if (metric_ == 1) {
      set_keypad_value(editor, 6, "%.0lf", static_cast<float>(value * factor));
    } else {
      set_keypad_value(editor, 6, "%.0f", value);
    }
    return;
  }
  if (item == kAutoTargetList) {
    editor.open(item, selection_mode::kGrid, TextSpec{0, "Population Auto Target", nullptr}.translated(), -1, -1);
    editor.add_item(0, TextSpec{0, "On", nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    if (active.population_auto_target_enabled()) editor.select_last();
    editor.add_item(1, TextSpec{0, "Off", nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    if (!active.population_auto_target_enabled()) editor.select_last();
    return;
  }
  if (item == kMisplacementList) {
    editor.open(item, selection_mode::kGrid, TextSpec{0, "Misplaced Seed Limits", nullptr}.translated(), -1, -1);
    fill_misplacement_list();
    return;
  }
  for (const KeypadEntry& pad : kLimitsKeypads) {
    if (pad.item != item) continue;
    editor.open(item, selection_mode::kNumberPad, pad.title.translated(), -1, -1);
    set_keypad_value(editor, pad.length, pad.format, current_value(active, item));
    return;
  }
}

void ConfigLimitsScreen::fill_list(int item, float current) {
  SelectionWindow& editor = selection_window();
  const std::span<const float> values = crop_limit_list_values(item);
  const ListEntry* list = nullptr;
  for (const ListEntry& entry : kLimitsLists) list = entry.item == item ? &entry : list;
  const bool population = item == kPopulationLimitList;
  const double factor = veltrin::config::PlanterConfig_CTCrop_population_alert_deviation_limits().factor;
  // The population rows are compared in the units they show.
  const float compared = population && metric_ == 1 ? static_cast<float>(current * factor) : current;
  bool selected = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string text = population ? format_with_number(TextArg(list->format), static_cast<int>(values[i]))
                                        : format_with_number(TextArg(list->format), static_cast<double>(values[i]));
    editor.add_item(static_cast<int32_t>(i), text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                    nullptr, 0);
    if (values[i] == compared) {
      editor.select_last();
      selected = true;
    }
  }
  editor.add_item(static_cast<int32_t>(values.size()), TextSpec{0, "Other", nullptr}.translated(), nullptr, 0,
                  kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  if (!selected) editor.select_last();
}

void ConfigLimitsScreen::fill_misplacement_list() {
  SelectionWindow& editor = selection_window();
  const LimitsCrop& active = crop();
  const double factor =
      metric_ == 1 ? veltrin::config::PlanterConfig_CTCrop_severe_misplacement_threshold_limits().factor : 1.0;
  const TextArg format =
      metric_ == 1 ? TextArg(TextSpec{0, "%.2f, %.2f cm", nullptr}) : TextArg(TextSpec{0, "%.2f, %.2f\"", nullptr});
  for (int p = first_misplacement_pair(active); p < kMisplacementPairCount; ++p) {
    const MisplacementPair& pair = kMisplacementPairs[p];
    add_pair_option(editor, p, format, pair.severe * factor, pair.moderate * factor);
    if (pair.severe == active.severe_misplacement_threshold() &&
        pair.moderate == active.moderate_misplacement_threshold()) {
      editor.select_last();
    }
  }
}

void ConfigLimitsScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = editor.active_item();
  if (item == kPopulationLimitList) {
    set_up_button(TextSpec{0, "Population\nAuto-Target\n\n", nullptr}, 1, 0);
    set_down_button(TextArg(), 0, editor.down_style());
  } else if (item == kSingulationList || item == kSpacingList) {
    set_up_button(TextArg(), 0, editor.up_style());
    set_down_button(TextSpec{0, "Display\n\n", nullptr}, 1, 0);
  } else {
    set_up_button(TextArg(), 0, editor.up_style());
    set_down_button(TextArg(), 0, editor.down_style());
  }
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigLimitsScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kConfigContent, kLimitsBackgroundStyle, 0);
  SelectionWindow& editor = selection_window();
  if (editor.is_open()) {
    if (editor.draw(cr)) update_enter_label();
    if (editor.active_item() == kAutoTargetList) {
      const TextArg commanded(
          TextSpec{0, "Use the Commanded\nPopulation from Lintrel\nas the monitoring\ntarget for Orvane.", nullptr});
      const TextArg set_points(TextSpec{0, "Use P1 - P8 as the\nmonitoring target for\nOrvane.", nullptr});
      draw_text_box(cr, &kCommandedTargetHelp, 0, &commanded, nullptr, kAlignCentre, kLimitsHelpFont, kLimitsHelpFont,
                    0, kBoxGrey, kWhite);
      draw_text_box(cr, &kSetPointTargetHelp, 0, &set_points, nullptr, kAlignCentre, kLimitsHelpFont, kLimitsHelpFont,
                    0, kBoxGrey, kWhite);
    }
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

int ConfigLimitsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
