/*
 * Draws a single dashboard tile with its frame, centred on a point that the caller chooses instead
 * of in a layout cell. The size class gives the outer size, from which the inner rect is derived;
 * the tile is placed there if needed, updated and drawn, and the status it returns goes to the
 * frame. An id without a tile gets a plain filled rectangle.
 */
#include "gui/dashboard_base/tiles/dashboard_tile_drawing.h"

#include <array>

#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data.h"
#include "gui/shared/diagnostic_state/tile_frame.h"

namespace Gui {

namespace {

struct TileSize {
  int size_class;
  Point size;
};

// Each size is 4 less in both directions than the layout cell of its class, for example 192 x 188
// for the 196 x 192 large cell.
constexpr std::array<TileSize, 5> kTileSizes = {{
    {kLargeTileClass, {192, 188}},
    {kSmallTileClass, {79, 92}},
    {kSixTileClass, {192, 124}},
    {kTallTileClass, {162, 124}},
    {kCornerTileClass, {78, 92}},
}};

// The total for both sides, so the inner rect is inset by about 4 on each.
constexpr int kFrameMargin = 8;
constexpr int kEmptyTileStatus = 1;

// Placing queues a redraw; a tile already placed so is left alone, so that
// painting it does not ask for another paint.
void place_if_moved(DashboardButton& tile, int32_t window_id, GtkWidget* widget, int size_class, const Rect& inner) {
  if (tile.placed() && tile.window() == window_id && tile.drawing_area() == widget && tile.size_class() == size_class &&
      tile.rect() == inner) {
    return;
  }
  tile.place(window_id, widget, gui_data(), size_class, inner);
}

}  // namespace

Point dashboard_tile_size(int size_class) {
  for (const TileSize& entry : kTileSizes) {
    if (entry.size_class == size_class) return entry.size;
  }
  return {};
}

void draw_dashboard_tile(int32_t window_id, GtkWidget* widget, cairo_t* cr, Point centre, int size_class,
                         int32_t tile_id) {
  const Point outer_size = dashboard_tile_size(size_class);
  // A size class missing from kTileSizes has size 0, and nothing is drawn for it.
  if (outer_size.x <= 0) return;
  const Point inner_size{outer_size.x - kFrameMargin, outer_size.y - kFrameMargin};
  // The outer rect sits one pixel higher than the centre gives. For a small tile at (100, 100) it
  // is (61, 53, 79, 92) and the inner rect (65, 58, 71, 84), leaving 5 pixels above and 3 below.
  const Rect outer{centre.x - outer_size.x / 2, centre.y - outer_size.y / 2 - 1, outer_size.x, outer_size.y};
  const Rect inner{centre.x - inner_size.x / 2, centre.y - inner_size.y / 2, inner_size.x, inner_size.y};
  int status = kEmptyTileStatus;
  if (DashboardButton* tile = DashboardButtonCollection::button(tile_id)) {
    place_if_moved(*tile, window_id, widget, size_class, inner);
    tile->update(gui_data(), false);
    status = tile->draw(window_id, size_class, inner, cr);
  } else {
    cairo_save(cr);
    set_status_source_color(cr, kEmptyTileStatus);
    cairo_rectangle(cr, inner.x, inner.y, inner.w, inner.h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  draw_tile_frame(cr, outer, inner, status, true, -1);
}

}  // namespace Gui
