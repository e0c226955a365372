#include "gui/home/level2_live_seed_base_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/level2_row_chart.h"
#include "gui/test_stand/live_seed_view_painter.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int64_t kFullRedrawUs = 1'000'000;
constexpr int kLaneForm = 2;
constexpr Rect kHeaderFrame{14, 10, 500, 66};
constexpr int kRowFont = 24;

}  // namespace

Level2LiveSeedBaseScreen::Level2LiveSeedBaseScreen(int32_t window_id, ClockSource& clock)
    : Level2BaseScreen(window_id),
      clock_(clock),
      lane_start_us_(clock.monotonic_us()),
      next_full_redraw_us_(lane_start_us_) {}

void Level2LiveSeedBaseScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  if (data) data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
  next_full_redraw_us_ = clock_.monotonic_us();
}

void Level2LiveSeedBaseScreen::update(GuiData data, int first) {
  const int64_t now = clock_.monotonic_us();
  if (now >= next_full_redraw_us_) {
    next_full_redraw_us_ += ((now - next_full_redraw_us_) / kFullRedrawUs + 1) * kFullRedrawUs;
    Level2BaseScreen::update(data, first);
  }
  queue_redraw(kLiveSeedLane);
}

void Level2LiveSeedBaseScreen::draw_live_seed_lane(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  cairo_rectangle(cr, kLiveSeedHeader.x + kHeaderFrame.x, kLiveSeedHeader.y + kHeaderFrame.y, kHeaderFrame.w,
                  kHeaderFrame.h);
  cairo_stroke(cr);
  const std::string row = format_with_number(TextSpec{0, "Row %d", nullptr}, live_seed_row_ + 1);
  draw_centred_text(cr, kLiveSeedHeader.x + kLiveSeedHeader.w / 2, kLiveSeedHeader.y + 43, 180, TextArg(row.c_str()),
                    kRowFont, kChartWhite);
  live_seed_view_painter(cr, drawing_area(), &kLiveSeedLane, live_seed_row_, kLaneForm, 0, nullptr, 1);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  cairo_rectangle(cr, kLiveSeedLane.x, kLiveSeedLane.y, kLiveSeedLane.w, kLiveSeedLane.h);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace Gui
