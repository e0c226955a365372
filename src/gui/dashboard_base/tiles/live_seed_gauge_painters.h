// The planter-wide gauges that the level-2 live-seed screens paint and the
// dashboard's gauge tiles show: each paints inside a rect. The screens that
// own a gauge install its painter here; a gauge without a painter paints
// nothing. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/dashboard_base/tiles/dashboard_gauge_tiles.h"
#include "gui/widgets/rect.h"

namespace Gui {

// What part of the planter a gauge shows and in which form.
struct GaugeScope {
  int32_t whole_planter;
  int32_t large_form;
  int32_t row;      // -1: none
  int32_t section;  // -1: none
  bool operator==(const GaugeScope&) const = default;
};

// The whole planter in the large form, as the tiles show it.
inline constexpr GaugeScope kPlanterWideGauge{1, 1, -1, -1};

using ScopedGaugePainter = void (*)(cairo_t* cr, const Rect& rect, const GaugeScope& scope);
using GaugePainter = void (*)(cairo_t* cr, const Rect& rect);

struct LiveSeedGaugePainters {
  ScopedGaugePainter singulation = nullptr;
  ScopedGaugePainter ride_quality = nullptr;
  ScopedGaugePainter sri = nullptr;
  ScopedGaugePainter placement = nullptr;
  ScopedGaugePainter vacuum = nullptr;
  ScopedGaugePainter economic_loss = nullptr;
  GaugePainter down_force = &draw_down_force_tile;
  GaugePainter replay_status = &draw_replay_status_tile;
  GaugePainter finger_view = &draw_finger_tile;
};

// The one table: the down-force, replay-status and finger painters from
// the start, the others null until installed.
LiveSeedGaugePainters& live_seed_gauge_painters();

}  // namespace Gui
