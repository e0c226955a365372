/*
 * Shows four strip charts on one page by borrowing the dashboard's own tile objects. The screen
 * keeps no tile pointers: show_screen places the tiles for this window, and update and draw look
 * each one up again by its id. An empty slot is skipped.
 */
#include "gui/dashboard/layout/dashboard_duv_summary.h"

#include <gtk/gtk.h>

#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"

namespace Gui {

namespace {

constexpr double kSummaryPageRed = 102 / 255.0;
constexpr double kSummaryPageGreen = 27 / 255.0;
constexpr double kSummaryPageBlue = 24 / 255.0;

}  // namespace

DashboardDUVSummary::DashboardDUVSummary(int32_t window_id) : BaseScreen(window_id) {}

// Tiles are 94 high at steps of 99, which leaves gaps of 5. Tile 3 starts at y 358 and ends at
// 452.
Rect DashboardDUVSummary::tile_rect(int i) { return {6, 61 + 99 * i, 530, 94}; }

DashboardButton* DashboardDUVSummary::tile(int i) {
  return DashboardButtonCollection::button(kTiles[static_cast<std::size_t>(i)]);
}

void DashboardDUVSummary::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextSpec{0, "DUV Summary", nullptr});
  for (int i = 0; i < kTileCount; ++i) {
    if (DashboardButton* t = tile(i)) t->place(window_id(), drawing_area(), data, kBottomStripClass, tile_rect(i));
  }
}

void DashboardDUVSummary::update(GuiData data, int first) {
  for (int i = 0; i < kTileCount; ++i) {
    if (DashboardButton* t = tile(i)) t->update(data, first == 1);
  }
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void DashboardDUVSummary::draw(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kSummaryPageRed, kSummaryPageGreen, kSummaryPageBlue);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 1, 49);
  cairo_line_to(cr, 539, 49);
  cairo_stroke(cr);
  cairo_restore(cr);
  title_box().draw(cr);
  // Uses the same class and rectangles that show_screen passed to place, so drawing agrees with
  // the placement.
  for (int i = 0; i < kTileCount; ++i) {
    if (DashboardButton* t = tile(i)) t->draw_framed(window_id(), kBottomStripClass, tile_rect(i), cr);
  }
}

// Both touch handlers are empty, so touching a chart here does nothing.
void DashboardDUVSummary::press(GtkWidget*, GdkEventButton*) {}

void DashboardDUVSummary::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
