/*
 * Converts stored tank mix quantities, held in gallons or pounds, into display text, and works out
 * the capacity left. The text path takes its suffix first, so a unit without one ends as "--"
 * before the metric factor is looked up.
 */
#include "gui/liquid/control/liquid_mix_amounts.h"

#include <cstdio>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

double mix_metric_factor(MixUnits units) {
  // Anything but pounds gets the gallon factor, so rule out other units before calling, as
  // mix_amount_text does.
  return units == veltrin::config::LiquidProduct::POUNDS ? kMixKilogramsPerPound : kKDoseLitresPerGallon;
}

const char* mix_unit_suffix(int units, bool metric) {
  if (units == veltrin::config::LiquidProduct::GALLONS) return metric ? " L" : " gal";
  if (units == veltrin::config::LiquidProduct::POUNDS) return metric ? " kg" : " lb";
  return nullptr;
}

const char* mix_unit_word(int units, bool metric) {
  if (units == veltrin::config::LiquidProduct::POUNDS) return metric ? "Kilograms" : "Pounds";
  return metric ? "Liters" : "Gallons";
}

std::string mix_amount_text(int decimals, double stored, int units, bool metric) {
  const char* suffix = mix_unit_suffix(units, metric);
  if (suffix == nullptr) return "--";
  const double shown = metric ? stored * mix_metric_factor(static_cast<MixUnits>(units)) : stored;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, shown);
  return std::string(text) + suffix;
}

double mix_remaining(const veltrin::config::LiquidProduct& mix, MixUnits capacity_units, int edited,
                     double edited_quantity, int edited_units) {
  double remaining = mix.total_quantity();
  for (int i = 0; i < mix.ingredient_size(); ++i) {
    if (i == edited) continue;
    if (mix.ingredient(i).units() == capacity_units) remaining -= mix.ingredient(i).quantity();
  }
  // A new ingredient's index matches no loop entry, yet it is still subtracted here. With a total
  // of 100 gallons, entries of 10 gallons, 5 pounds and 20 gallons, and the last edited to 25
  // gallons, 65 remain.
  if (edited >= 0 && edited_units == capacity_units) remaining -= edited_quantity;
  return remaining;
}

}  // namespace Gui
