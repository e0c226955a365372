/*
 * Implements three picture tiles that hold little state and leave the artwork to painters defined
 * elsewhere. A tile registers itself for data changes in subscribe, and update then either queues
 * a redraw or asks the strip to move on. In draw, the layout is settled first and the painter is
 * handed the resulting tile rectangle, while release turns a touch into a window or a strip
 * change. The two live seed tiles share one painter and differ in how they choose the index given
 * to it: by greatest loss on a timer, or by stepping through two meters.
 */
#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"

#include <algorithm>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/live_seed_gauge_painters.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/down_force_details.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/live_seed/live_seed_view_painter.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr uint32_t kSystemModeBit = 0x80000;
constexpr uint32_t kUnitsBit = 0x1000;
constexpr uint32_t kTestStandMeterBit = 0x2;  // word 2
// The live-seed view's small form, as the tiles show it.
constexpr int kSmallLiveSeedForm = 2;
constexpr int kLastMeter = 1;
// The lane strip whose drops move, relative to the tile (height 35 from y 35).
constexpr int kLaneY = 35;
constexpr int kLaneHeight = 35;

void fill_body(cairo_t* cr, const Rect& rect, int status) {
  cairo_save(cr);
  set_status_source_color(cr, status);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void open_window(int32_t window) { show_window(window, 0, 0, 1, -1); }

// Without a painter the gauge is skipped, so the tile keeps just the body colour that draw filled
// in beforehand.
void paint_scoped(ScopedGaugePainter painter, cairo_t* cr, const Rect& rect) {
  if (painter != nullptr) painter(cr, rect, kPlanterWideGauge);
}

void paint_plain(GaugePainter painter, cairo_t* cr, const Rect& rect) {
  if (painter != nullptr) painter(cr, rect);
}

}  // namespace

DashboardDrawing::DashboardDrawing(uint32_t tile_id) : DashboardButton(tile_id) {
  set_status(kTileStatusDarkRed);
  if (tile_id == kFingerViewTile) clear_framed();
}

void DashboardDrawing::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kOneSecondBit | kSystemModeBit, 0, 0, 0);
}

void DashboardDrawing::update(GuiData data, bool force) {
  if (!data) return;
  set_enabled(data->live().system_info.system_mode != kSidedressMode);
  // The strip moves on only while this tile is the one in view; otherwise a finished test would
  // push away whichever tile the operator is looking at. The early return skips the redraw, as the
  // tile is about to be replaced.
  if (tile_id() == kFingerViewTile && data->view() == kFingerViewTile && cx_results_ready(data->live().cx_test_data)) {
    next_strip(true);
    return;
  }
  // The map tile repaints whole while it follows a pan drag.
  if (force || !dashboard_map_dragging()) queue_redraw();
}

int DashboardDrawing::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // Layout has to come first: the parameter hides the member function of the same name, and
  // this->rect() is read from here on as the rectangle to paint.
  layout(size_class, rect);
  fill_body(cr, this->rect(), status());
  const LiveSeedGaugePainters& painters = live_seed_gauge_painters();
  const Rect& tile = this->rect();
  switch (tile_id()) {
    case kSingulationGaugeTile:
      paint_scoped(painters.singulation, cr, tile);
      break;
    case kRideQualityGaugeTile:
      paint_scoped(painters.ride_quality, cr, tile);
      break;
    case kSriGaugeTile:
      paint_scoped(painters.sri, cr, tile);
      break;
    case kPlacementGaugeTile:
      paint_scoped(painters.placement, cr, tile);
      break;
    case kDownForceGaugeTile:
      paint_plain(painters.down_force, cr, tile);
      break;
    case kVacuumGaugeTile:
      paint_scoped(painters.vacuum, cr, tile);
      break;
    case kEconomicLossGaugeTile:
      paint_scoped(painters.economic_loss, cr, tile);
      break;
    case kReplayStatusTile:
      paint_plain(painters.replay_status, cr, tile);
      break;
    case kFingerViewTile:
      paint_plain(painters.finger_view, cr, tile);
      break;
    // Tile 69 ends up here and shows its body without a gauge.
    default:
      break;
  }
  return status();
}

// The cases mirror those in draw, so a gauge added there needs its touch action here too.
void DashboardDrawing::release(int32_t, GtkWidget*, GdkEventButton*) {
  switch (tile_id()) {
    case kSingulationGaugeTile:
      open_window(kLevel2SingulationWindow);
      break;
    case kRideQualityGaugeTile:
      open_window(kLevel2RideQualityWindow);
      break;
    case kSriGaugeTile:
      open_window(kLevel2SriWindow);
      break;
    case kPlacementGaugeTile:
      open_window(kLevel2PlacementWindow);
      break;
    case kDownForceGaugeTile:
      show_down_force_details();
      break;
    case kVacuumGaugeTile:
      open_window(kLevel2VacuumWindow);
      break;
    case kEconomicLossGaugeTile:
      open_window(kLevel2EconomicLossWindow);
      break;
    case kReplayStatusTile:
      open_window(kReplayStatusWindow);
      break;
    case kFingerViewTile:
      next_strip(true);
      break;
    default:
      break;
  }
}

DashboardLiveSeed::DashboardLiveSeed(ClockSource& clock) : DashboardButton(kLiveSeedStripId), clock_(clock) {
  set_status(kTileStatusDarkRed);
}

void DashboardLiveSeed::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kThirdSecondBit | kSystemModeBit, 0, 0, 0);
}

void DashboardLiveSeed::update(GuiData data, bool) {
  if (!data) return;
  set_enabled(data->live().system_info.system_mode != kSidedressMode);
  const int64_t now = clock_.monotonic_us();
  // A stored time of 0 forces a choice at once. Otherwise a choice made at 100,000,000 us holds
  // until the clock reaches 130,000,000 us.
  if (choice_us_ == 0 || now - choice_us_ >= kLiveSeedChoiceUs) {
    // The candidates are the rows of the economic-loss block: present by
    // their status, rated by their loss.
    const YieldLossBlock& candidates = data->live().economic_loss;
    // The reported row count is limited to 0 through kQualityRows before it is used as the loop
    // bound.
    const int count = std::clamp<int>(candidates.row_count, 0, kQualityRows);
    int best = -1;
    for (int i = 0; i < count; ++i) {
      const YieldLossRow& row = candidates.rows[i];
      if (row.status == 0) continue;
      // The strict comparison keeps the lowest row on a tie: totals of 2, 5 and 5 choose row 1.
      if (best < 0 || row.total > candidates.rows[best].total) best = i;
    }
    // With no row present best stays -1, and the row shown before is kept.
    if (best >= 0 && best != row_shown_) {
      row_shown_ = best;
      queue_redraw();
    }
    // The time is stored even when no row qualified, so the next attempt also waits the full
    // interval.
    choice_us_ = now;
  }
  queue_redraw_rect({0, kLaneY, rect().w, kLaneHeight}, 0);
}

int DashboardLiveSeed::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  live_seed_view_painter(cr, drawing_area(), &this->rect(), row_shown_, kSmallLiveSeedForm, 0, nullptr, 1);
  return status();
}

void DashboardLiveSeed::release(int32_t, GtkWidget*, GdkEventButton*) {
  show_window(kRowDetailsWindow, row_shown_, 0, 1, -1);
}

DashboardCalvexUltraLiveSeed::DashboardCalvexUltraLiveSeed() : DashboardButton(kTestStandLiveSeedStripId) {
  set_status(kTileStatusDarkRed);
}

void DashboardCalvexUltraLiveSeed::subscribe(GuiData data, int32_t window) {
  // The meter is reset and the frame cleared even when there is no data to register with.
  meter_ = 0;
  if (data) data->register_subscriber(this, window, kTickBit | kUnitsBit, 0, kTestStandMeterBit, 0);
  clear_framed();
}

void DashboardCalvexUltraLiveSeed::update(GuiData data, bool) {
  if (!data) return;
  // The meter is handed to the painter as an index, so a value outside 0 to 1 is brought back to
  // the first meter.
  if (meter_ < 0 || meter_ > kLastMeter) meter_ = 0;
  if (data->view() == kTestStandLiveSeedStripId && !cx_live_seed_available(data->live().cx_test_state)) {
    next_strip(true);
    return;
  }
  queue_redraw();
}

int DashboardCalvexUltraLiveSeed::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  live_seed_view_painter(cr, drawing_area(), &this->rect(), meter_, kSmallLiveSeedForm, 0, nullptr, 1);
  return status();
}

void DashboardCalvexUltraLiveSeed::release(int32_t, GtkWidget*, GdkEventButton*) { next_strip(true); }

// From meter 0 this gives 1 and true; from meter 1 the count reaches 2, wraps to 0 and gives false
// without queuing a redraw.
bool DashboardCalvexUltraLiveSeed::next_meter() {
  if (++meter_ > kLastMeter) {
    meter_ = 0;
    return false;
  }
  queue_redraw();
  return true;
}

}  // namespace Gui
