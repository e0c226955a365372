// The map layers the map tile can show (28, in four groups: seed drives,
// serial drives, fertility products, insecticide sections), whether the
// planter configuration offers each, their labels and the texts of their
// legend values.
#pragma once

#include <string>

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int kMapLayerCount = 28;

// Layers 0..11 while drive section layer / 2 is not disabled, 12..19 while
// serial drive layer / 2 - 6 is enabled (the active drive lists), 20..23
// while fertility product layer - 20 exists and is enabled, 24..27 while
// an insecticide system is fitted and section layer - 24 exists with
// active rows; false outside 0..27.
bool map_layer_usable(const veltrin::config::PlanterConfig& config, int layer);

// "M%d: %s" (layer / 2 + 1), "S%d: %s" (layer - 11), "P%d: %s" (layer - 19)
// or "I%d: %s" (layer - 23), translated, with the column's name; empty
// outside 0..27.
std::string map_layer_label(int layer, const std::string& name);

// A legend value of a layer: volume rates (fertility layers and fluid
// drives) and mass rates (insecticide layers and granular drives) as
// "%.0lf" from 10 up and "%.1lf" below, seed rates in thousands as "%.1lf";
// metric scales them per hectare (and to litres or kilograms).
std::string map_legend_value_text(const veltrin::config::PlanterConfig& config, int layer, double value, bool metric);

}  // namespace Gui
