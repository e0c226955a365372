// What the crop limits screen does with a pick, an entered number, the
// arrows, Back and the popup answers.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config/edits/crops/crop_product_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/crop_limit_choices.h"
#include "gui/config_screen/crop_limit_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/advanced/config_limits_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using LimitsCrop = veltrin::config::PlanterConfig_Crop;
using LimitsScreen = ConfigLimitsScreen;
using veltrin::config::ValidationResult;

constexpr int kRestoreDefaultsTag = 0;
constexpr int kYes = 1;

// The item each of the eight limit buttons opens.
constexpr int kLimitButtonItems[kLimitButtonCount] = {
    LimitsScreen::kPopulationLimitList, LimitsScreen::kPopulationAlarmList,
    LimitsScreen::kSingulationList,     LimitsScreen::kSmoothRideList,
    LimitsScreen::kSpacingList,         LimitsScreen::kGroundContactList,
    LimitsScreen::kMisplacementList,    LimitsScreen::kSriPad};

bool is_display_list(int item) { return item == LimitsScreen::kSingulationList || item == LimitsScreen::kSpacingList; }

bool is_keypad_of_list(int item) {
  return item == LimitsScreen::kPopulationLimitPad || item == LimitsScreen::kPopulationAlarmPad ||
         item == LimitsScreen::kSingulationPad || item == LimitsScreen::kSmoothRidePad ||
         item == LimitsScreen::kSpacingPad || item == LimitsScreen::kGroundContactPad;
}

void show_message(const std::string& message) {
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.post();
}

void copy_result(const ValidationResult& verdict, EditResult* result) {
  result->ok = verdict.ok;
  result->message = verdict.message;
}

// The limits of a limit keypad's field; none for other items.
std::optional<veltrin::config::ValueLimits<float>> limit_pad_limits(int item) {
  namespace cfg = veltrin::config;
  switch (item) {
    case LimitsScreen::kPopulationLimitPad:
      return cfg::PlanterConfig_CTCrop_population_alert_deviation_limits();
    case LimitsScreen::kPopulationAlarmPad:
      return cfg::PlanterConfig_CTCrop_population_alarm_low_pct_limits();
    case LimitsScreen::kSingulationPad:
      return cfg::PlanterConfig_CTCrop_singulation_alert_limit_limits();
    case LimitsScreen::kSmoothRidePad:
      return cfg::PlanterConfig_CTCrop_ride_quality_alert_limit_limits();
    case LimitsScreen::kSpacingPad:
      return cfg::PlanterConfig_CTCrop_spacing_alert_limit_limits();
    case LimitsScreen::kGroundContactPad:
      return cfg::PlanterConfig_CTCrop_ground_contact_alert_limit_limits();
    case LimitsScreen::kSriPad:
      return cfg::PlanterConfig_CTCrop_sri_alert_threshold_limits();
    default:
      return std::nullopt;
  }
}

}  // namespace

int ConfigLimitsScreen::write_value(int item, double value, EditResult* result) {
  auto number = static_cast<float>(value);
  if (item == kPopulationLimitPad && metric_ == 1) {
    number =
        static_cast<float>(value / veltrin::config::PlanterConfig_CTCrop_population_alert_deviation_limits().factor);
  }
  return write_stored(item, number, result);
}

int ConfigLimitsScreen::write_stored(int item, float number, EditResult* result) {
  const LimitsCrop& active = crop();
  ValidationResult verdict;
  switch (item) {
    case kPopulationLimitPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_population_alert_deviation, number);
      break;
    case kPopulationAlarmPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_population_alarm_low_pct, number);
      break;
    case kSingulationPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_singulation_alert_limit, number);
      break;
    case kSmoothRidePad:
      verdict = edit_crop(active, &veltrin::config::set_crop_ride_quality_alert_limit, number);
      break;
    case kSpacingPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_spacing_alert_limit, number);
      break;
    case kGroundContactPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_ground_contact_alert_limit, number);
      break;
    case kSriPad:
      verdict = edit_crop(active, &veltrin::config::set_crop_sri_alert_threshold, number);
      break;
    default:
      return item;
  }
  copy_result(verdict, result);
  return verdict.ok ? 0 : item;
}

int ConfigLimitsScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                     EditResult* result) {
  if (item == 0) {
    return button_index >= 0 && button_index < kLimitButtonCount ? kLimitButtonItems[button_index] : 0;
  }
  if (row < 0) return item;
  SelectionWindow& editor = selection_window();
  const int choice = editor.item_value(row);
  const std::span<const float> values = crop_limit_list_values(item);
  const bool value_row = choice >= 0 && static_cast<std::size_t>(choice) < values.size();
  switch (item) {
    case kPopulationLimitList:
    case kPopulationAlarmList:
    case kSmoothRideList:
    case kGroundContactList:
      if (!value_row) return item + 1;
      return write_value(item + 1, values[static_cast<std::size_t>(choice)], result) == 0 ? 0 : item;
    case kAutoTargetList: {
      const ValidationResult verdict =
          edit_crop(crop(), &veltrin::config::set_crop_population_auto_target_enabled, choice == 0);
      copy_result(verdict, result);
      return verdict.ok ? kPopulationLimitList : item;
    }
    case kSingulationList:
    case kSpacingList:
      confirm_leave([this, item, choice, value_row](int answer) {
        if (answer != kYes) return;
        if (value_row) {
          apply_display_row(item, choice);
        } else {
          open_keypad_of(item);
        }
      });
      return item;
    case kMisplacementList: {
      if (choice < 0 || choice >= kMisplacementPairCount) return item;
      const ValidationResult verdict = edit_misplacement_pair(crop(), kMisplacementPairs[choice]);
      copy_result(verdict, result);
      return verdict.ok ? 0 : item;
    }
    default:
      return item;
  }
}

void ConfigLimitsScreen::apply_display_row(int item, int choice) {
  const float value = crop_limit_list_values(item)[static_cast<std::size_t>(choice)];
  const ValidationResult verdict =
      edit_crop(crop(),
                item == kSingulationList ? &veltrin::config::set_crop_singulation_alert_limit
                                         : &veltrin::config::set_crop_spacing_alert_limit,
                value);
  if (!verdict.ok) {
    show_message(verdict.message);
    return;
  }
  select_item(0, -1, 0);
}

void ConfigLimitsScreen::open_keypad_of(int item) {
  if (selection_window().active_item() != item + 1) select_item(item + 1, -1, 0);
}

int ConfigLimitsScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  switch (item) {
    case 0:
      show_previous_window(1);
      return item;
    case kPopulationLimitList:
    case kPopulationAlarmList:
    case kSmoothRideList:
    case kGroundContactList:
    case kMisplacementList:
      return 0;
    case kAutoTargetList:
      return kPopulationLimitList;
    case kSingulationList:
    case kSpacingList:
      confirm_leave([this](int answer) {
        if (answer == kYes) select_item(0, -1, 0);
      });
      return item;
    default: {
      const std::optional<veltrin::config::ValueLimits<float>> limits = limit_pad_limits(item);
      if (!limits) return item;
      const veltrin::config::TypedValue<float> typed =
          veltrin::config::typed_value(*limits, text != nullptr ? text : "");
      if (!typed.verdict.ok) {
        copy_result(typed.verdict, result);
        return item;
      }
      return write_stored(item, typed.stored, result);
    }
  }
}

void ConfigLimitsScreen::browse_enter() { show_previous_window(1); }

void ConfigLimitsScreen::browse_up() {
  if (selection_window().active_item() == kPopulationLimitList) select_item(kAutoTargetList, -1, 0);
}

void ConfigLimitsScreen::browse_down() {
  if (is_display_list(selection_window().active_item())) cycle_display_mode();
}

void ConfigLimitsScreen::cycle_display_mode() {
  const LimitsCrop& active = crop();
  edit_crop(
      active, &veltrin::config::set_crop_singulation_spacing_display_mode,
      next_display_mode(active.singulation_spacing_display_mode(), veltrin::config::crop_ryzel_id_is_13_or_60(active)));
}

void ConfigLimitsScreen::back() {
  const int item = selection_window().active_item();
  const bool leaves = item == 0 || item == requested_item();
  const int target = is_keypad_of_list(item) ? item - 1 : 0;
  confirm_leave([this, leaves, target](int answer) {
    if (answer != kYes) return;
    if (leaves) {
      show_previous_window(1);
    } else {
      select_item(target, -1, 0);
    }
  });
}

void ConfigLimitsScreen::confirm_leave(std::function<void(int)> proceed) {
  const int item = selection_window().active_item();
  const int mode = crop().singulation_spacing_display_mode();
  if (!is_display_list(item) || mode == display_mode_at_list_open_ ||
      mode != LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF) {
    proceed(kYes);
    return;
  }
  Popup popup;
  popup.set_text(TextSpec{
      0, "With Display set to OFF, Singulation AND Spacing will NOT be shown on the Dashboard. Continue?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.callback = std::move(proceed);
  popup.post();
}

void ConfigLimitsScreen::on_popup_answer(int tag, int button) {
  if (tag != kRestoreDefaultsTag || button != kYes) return;
  const ValidationResult verdict = edit_crop(crop(), &veltrin::config::restore_crop_alert_defaults, metric_ == 1);
  if (verdict.ok) return;
  Popup popup;
  popup.set_text(TextSpec{0, "Error restoring crop defaults.", nullptr});
  popup.post();
}

}  // namespace Gui
