// The pictures of three dashboard tiles drawn whole from the GUI data
// model: the down force per row (tile 68), the field replay with its
// recorded hybrids (tile 75) and the skips and multiples per finger of a
// finger-pickup meter (tile 82). Each paints inside the tile's rectangle
// and nothing without a model. GTK thread only.
#pragma once

#include <cairo.h>

#include <string>

#include "gui/widgets/rect.h"

namespace veltrin::config {
class PlanterConfig_Crop_SeedHybrid;
}  // namespace veltrin::config

namespace Gui {

// Margin rising and ground contact hanging from the middle line, per
// active row, after the target band and the planter's average.
void draw_down_force_tile(cairo_t* cr, const Rect& tile);
// "Replay Status - Inactive", "- Searching..." or the recorded speed and
// the replayed crop's named hybrids with their rows.
void draw_replay_status_tile(cairo_t* cr, const Rect& tile);
// "Rows: " and a hybrid's custom rows among the first row_count as
// ranges, "Rows: " and the name of any other assignment, "" for none.
std::string replay_hybrid_rows_text(const veltrin::config::PlanterConfig_Crop_SeedHybrid& hybrid, int row_count);
// A column per finger (at most 24) of its number, skips and multiples;
// nothing for a meter of no fingers.
void draw_finger_tile(cairo_t* cr, const Rect& tile);

}  // namespace Gui
