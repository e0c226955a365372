// The amounts of a tank mix as its screen shows them: the unit words and
// metric factors of gallons and pounds, an amount's text, and what is left
// of the capacity once the ingredients measured in its unit are in.
#pragma once

#include <string>

#include "LiquidConfig.pb.h"

namespace Gui {

using MixUnits = veltrin::config::LiquidProduct::Units;

inline constexpr double kMixKilogramsPerPound = 0.4536;

// Shown = stored × factor in metric: litres per gallon or kilograms per pound.
double mix_metric_factor(MixUnits units);
// " gal" / " L", " lb" / " kg"; null for another unit.
const char* mix_unit_suffix(int units, bool metric);
// "Gallons" / "Liters", "Pounds" / "Kilograms" (untranslated).
const char* mix_unit_word(int units, bool metric);
// The amount with that many decimals and its unit suffix, or "--" for a
// unit that is neither gallons nor pounds.
std::string mix_amount_text(int decimals, double stored, int units, bool metric);

// The capacity less the ingredients whose unit is the capacity's, the
// edited ingredient (index, its typed quantity in stored units and unit)
// standing in for its stored entry, which may not exist yet.
double mix_remaining(const veltrin::config::LiquidProduct& mix, MixUnits capacity_units, int edited,
                     double edited_quantity, int edited_units);

}  // namespace Gui
