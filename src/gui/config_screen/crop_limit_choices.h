// The fixed choices of the crop limits screen's lists: the limit values each
// list offers, the misplaced-seed distance pairs, the singulation/spacing
// display modes with their names and their cycle, and the two editor
// helpers that fill a keypad and a pair row.
#pragma once

#include <span>

#include "PlanterConfig.pb.h"
#include "config/text/enum_names/enum_name_map.h"
#include "i18n/text_arg.h"

namespace Gui {

class SelectionWindow;

// One misplacement pair, in inches.
struct MisplacementPair {
  float severe;
  float moderate;
};

inline constexpr int kMisplacementPairCount = 11;
extern const MisplacementPair kMisplacementPairs[kMisplacementPairCount];

// The first pair the crop is offered: 0 for the crops of
// crop_ryzel_id_is_13_or_60, else 1.
int first_misplacement_pair(const veltrin::config::PlanterConfig_Crop& crop);

// The values of a limit list before its "Other" row (population per acre
// or per hectare, percentages); empty for an item without such a list.
std::span<const float> crop_limit_list_values(int item);

// The display-mode names by value: "ON", "OFF", "ALWAYS".
extern const veltrin::config::EnumNameMap singulation_spacing_display_mode_names;

// The mode's name; "Unknown" for any other value.
TextArg singulation_spacing_display_mode_text(int value);

// The mode Down sets from the current one: ON to ALWAYS for the crops of
// crop_ryzel_id_is_13_or_60 (else OFF), OFF to ON, ALWAYS to OFF.
veltrin::config::PlanterConfig_Crop_SingulationSpacingDisplayMode next_display_mode(
    veltrin::config::PlanterConfig_Crop_SingulationSpacingDisplayMode mode, bool fine_crop);

// The keypad's shown entry: the value printed with the (plain) format,
// entries limited to length characters.
void set_keypad_value(SelectionWindow& editor, int length, const char* format, float value);

// A list row showing the two values through the translatable format, its
// stored value the pair index.
void add_pair_option(SelectionWindow& editor, int pair, TextArg format, double first, double second);

}  // namespace Gui
