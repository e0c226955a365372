/*
 * Holds the fixed values offered for a crop's limits and turns them into editor content. The list
 * values and the misplacement pairs are constant tables looked up by item number or pair index,
 * and the display mode is stepped through a small cycle instead of being picked from a list. The
 * two helpers at the end format numbers and hand the text to the selection window; nothing here
 * changes a crop.
 */
#include "gui/config_screen/crop_limit_choices.h"

#include <string>

#include "config/crops/active_crop.h"
#include "gui/selection_window/selection_window.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using LimitsCrop = veltrin::config::PlanterConfig_Crop;
using DisplayMode = veltrin::config::PlanterConfig_Crop_SingulationSpacingDisplayMode;

constexpr float kPopulationLimitChoices[] = {250, 500, 1000, 2000};
constexpr float kPopulationAlarmChoices[] = {60, 65, 70, 75, 80, 85, 90, 95};
constexpr float kSingulationChoices[] = {98, 98.5, 99, 99.5};
constexpr float kSmoothRideChoices[] = {80, 85, 90, 95};
constexpr float kSpacingChoices[] = {85, 90, 95, 98};
constexpr float kGroundContactChoices[] = {85, 90, 95, 98};

// The list items of the screen that offer values and "Other".
constexpr int kPopulationLimitList = 1;
constexpr int kPopulationAlarmList = 4;
constexpr int kSingulationList = 6;
constexpr int kSmoothRideList = 8;
constexpr int kSpacingList = 10;
constexpr int kGroundContactList = 12;

constexpr veltrin::config::EnumName kDisplayModeNames[] = {
    {LimitsCrop::SINGULATION_SPACING_DISPLAY_ON, "ON"},
    {LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF, "OFF"},
    {LimitsCrop::SINGULATION_SPACING_DISPLAY_ALWAYS, "ALWAYS"},
};

}  // namespace

const veltrin::config::EnumNameMap singulation_spacing_display_mode_names{kDisplayModeNames};

// Ordered by rising distance, severe below moderate in each row. The row's position is the pair
// index that first_misplacement_pair returns, so inserting or reordering rows changes what an
// index means. With fewer rows than kMisplacementPairCount the rest would silently be zero.
const MisplacementPair kMisplacementPairs[kMisplacementPairCount] = {
    {0.75f, 1.25f}, {1.5f, 2.5f}, {2.0f, 3.0f}, {2.2f, 3.5f}, {2.5f, 4.0f}, {2.8f, 4.5f},
    {3.2f, 5.0f},   {3.5f, 5.5f}, {3.8f, 6.0f}, {4.0f, 6.5f}, {4.5f, 7.0f},
};

// Index 0 is the tightest pair, 0.75 and 1.25; other crops start at 1.5 and 2.5.
int first_misplacement_pair(const LimitsCrop& crop) { return veltrin::config::crop_ryzel_id_is_13_or_60(crop) ? 0 : 1; }

// The spans view constant tables with static storage, so they stay valid after the call. Item 5,
// for example, matches no list and gives an empty span.
std::span<const float> crop_limit_list_values(int item) {
  switch (item) {
    case kPopulationLimitList:
      return kPopulationLimitChoices;
    case kPopulationAlarmList:
      return kPopulationAlarmChoices;
    case kSingulationList:
      return kSingulationChoices;
    case kSmoothRideList:
      return kSmoothRideChoices;
    case kSpacingList:
      return kSpacingChoices;
    case kGroundContactList:
      return kGroundContactChoices;
    default:
      return {};
  }
}

TextArg singulation_spacing_display_mode_text(int value) {
  return veltrin::config::lookup_enum_text(singulation_spacing_display_mode_names, value);
}

// With fine_crop the cycle is ON, ALWAYS, OFF, ON; without it, ON, OFF, ON. A current ALWAYS still
// goes to OFF when fine_crop is false, and a value outside the three modes goes to ON.
DisplayMode next_display_mode(DisplayMode mode, bool fine_crop) {
  switch (mode) {
    case LimitsCrop::SINGULATION_SPACING_DISPLAY_ON:
      return fine_crop ? LimitsCrop::SINGULATION_SPACING_DISPLAY_ALWAYS : LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF;
    case LimitsCrop::SINGULATION_SPACING_DISPLAY_ALWAYS:
      return LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF;
    default:
      return LimitsCrop::SINGULATION_SPACING_DISPLAY_ON;
  }
}

void set_keypad_value(SelectionWindow& editor, int length, const char* format, float value) {
  const std::string text = format_with_number(TextArg(format), static_cast<double>(value));
  editor.set_edit_text(length, text.c_str());
}

// The numbers are passed in apart from the index, so the row's text can show converted distances
// while its stored value still names the same pair.
void add_pair_option(SelectionWindow& editor, int pair, TextArg format, double first, double second) {
  const std::string text = format_with_numbers(format, first, second);
  editor.add_item(pair, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

}  // namespace Gui
