// The level-2 screens whose figure comes with a live view of one row's
// seeds: the row charts share the upper half of the content (two charts
// over each other), and the lower half shows the row's number over its
// live-seed lane. The lane is redrawn at every GUI tick, the rest of the
// screen once a second. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard_base/level_two/level2_base_screen.h"
#include "gui/screen_base/gui_image.h"
#include "platform/clock_source.h"

namespace Gui {

// Where the charts, the lane's header and the lane lie.
inline constexpr Rect kLiveSeedChartArea = kLevel2Panel1;
inline constexpr Rect kLiveSeedHeader{7, 278, 526, 76};
inline constexpr Rect kLiveSeedLane{7, 354, 526, 102};

class Level2LiveSeedBaseScreen : public Level2BaseScreen {
 public:
  // The lane's time starts now on `clock`.
  explicit Level2LiveSeedBaseScreen(int32_t window_id, ClockSource& clock = system_clock_source());

  // The base's show; the row becomes the live-seed player's current row
  // (row 1 before there is a player); then a subscription to every tick.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // The whole screen at most once a second, the lane every time.
  void update(GuiData data, int first) override;
  // The header's arrows step to the next or previous active row; other
  // touches go to the row bars.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  int32_t live_seed_row() const { return live_seed_row_; }
  int64_t lane_start_us() const { return lane_start_us_; }
  const Rect& next_row_area() const { return next_row_area_; }
  const Rect& previous_row_area() const { return previous_row_area_; }

 protected:
  // The header with the row's number, its arrows, skips, multiples and
  // placement errors with their seedling pictures, and the row's lane in
  // its frame.
  void draw_live_seed_lane(cairo_t* cr);

 private:
  // The header alone; leaves its line width and font set, the caller
  // keeps the cairo state.
  void draw_live_seed_header(cairo_t* cr);

  GuiImage previous_arrow_;
  GuiImage next_arrow_;
  GuiImage skipped_seedling_;
  GuiImage double_seedling_;
  GuiImage misplaced_seedling_;
  int64_t lane_start_us_;
  int64_t next_full_redraw_us_;
  int32_t live_seed_row_ = 0;
  Rect next_row_area_ = kNoRowRect;
  Rect previous_row_area_ = kNoRowRect;
};

}  // namespace Gui
