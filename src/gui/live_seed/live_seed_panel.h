// The live-seed panel around a player's strip: where the strip, its tick
// scale, the distance labels and the title go for each layout, and their
// drawing. GTK thread only.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "gui/widgets/rect.h"

namespace Gui {

// The tiles' layout: a title and no distance labels.
inline constexpr int kLiveSeedTitledLayout = 1;

struct LiveSeedPanelLayout {
  Rect panel;
  Rect strip;
  Rect ticks;
  Rect labels;  // empty: no scale
  Rect title;   // empty: no title
};

LiveSeedPanelLayout live_seed_panel_layout(const Rect& rect, int layout);

// What one frame of the panel shows.
struct LiveSeedPanelFrame {
  cairo_surface_t* strip = nullptr;  // null: soil only
  double pixels_per_foot = 0.0;
  double offset_ft = 0.0;
  double reported_ft = 0.0;
  double window_ft = 0.0;
  bool metric = false;                 // scale labels in m
  cairo_surface_t* planter = nullptr;  // null: none
  std::string title;
};

// The left edge of the strip surface in the panel.
double live_seed_strip_left(const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame);
// The text under tick `tick` (0 at the right edge .. 4): the ticks at whole
// feet and the halfway tick are labelled, in ft or (metric) in m.
std::string live_seed_tick_label(double window_ft, double offset_ft, int tick, bool metric = false);

// Paints the strip (clipped to the strip and tick areas), the planter, the
// outline and base line, the scale and the title.
void paint_live_seed_panel(cairo_t* cr, const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame);
// The scale labels the last painted panel showed, right to left (none
// without a scale). GTK thread only.
const std::vector<std::string>& painted_live_seed_labels();

}  // namespace Gui
