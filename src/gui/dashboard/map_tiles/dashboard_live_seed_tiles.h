// The picture tiles of the bottom strip. DashboardDrawing shows one of the
// planter-wide gauges of the level-2 screens by its tile id (64 to 71, 75
// and 82); DashboardLiveSeed (72) shows the live seed drops of the row that
// rates highest and picks that row again every 30 s; DashboardCalvexUltra-
// LiveSeed (81) shows the drops of one of the test stand's two meters. All
// have a dark red body and no text boxes. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr int32_t kSingulationGaugeTile = 64;
inline constexpr int32_t kRideQualityGaugeTile = 65;
inline constexpr int32_t kSriGaugeTile = 66;
inline constexpr int32_t kPlacementGaugeTile = 67;
inline constexpr int32_t kDownForceGaugeTile = 68;
inline constexpr int32_t kEmptyGaugeTile = 69;
inline constexpr int32_t kVacuumGaugeTile = 70;
inline constexpr int32_t kEconomicLossGaugeTile = 71;
inline constexpr int32_t kReplayStatusTile = 75;
inline constexpr int32_t kFingerViewTile = 82;

// A live-seed row is chosen again after this long.
inline constexpr int64_t kLiveSeedChoiceUs = 30'000'000;

class DashboardDrawing : public DashboardButton {
 public:
  // One of the gauge tiles; tile 82 is never framed.
  explicit DashboardDrawing(uint32_t tile_id);

  void subscribe(GuiData data, int32_t window) override;
  // Tile 82 moves the strip on once the test's results are in while it is
  // the strip tile; otherwise the tile is queued for redraw.
  void update(GuiData data, bool force) override;
  // The body, then the gauge of the tile id inside the tile rect.
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Opens the gauge's detail window (tile 82: the next strip tile).
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

class DashboardLiveSeed : public DashboardButton {
 public:
  // The choice is paced on `clock`.
  explicit DashboardLiveSeed(ClockSource& clock = system_clock_source());

  void subscribe(GuiData data, int32_t window) override;
  // Chooses the row when none was chosen or the last choice is 30 s old,
  // then queues the lane strip so that the drops move.
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Opens the row details of the row shown.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  // The strip moved on: the next refresh chooses again.
  void clear_choice_time() { choice_us_ = 0; }
  int32_t row_shown() const { return row_shown_; }
  int64_t choice_us() const { return choice_us_; }

 private:
  ClockSource& clock_;
  int32_t row_shown_ = 0;
  int64_t choice_us_ = 0;  // 0: no row chosen yet
};

class DashboardCalvexUltraLiveSeed : public DashboardButton {
 public:
  DashboardCalvexUltraLiveSeed();

  // Back to the first meter, registered, never framed.
  void subscribe(GuiData data, int32_t window) override;
  // Moves the strip on while it is the strip tile and the live seed is not
  // available; otherwise queues the tile.
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Moves the strip on.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  // The second meter (true, queued for redraw) or, after it, the first
  // again (false: the strip moves on).
  bool next_meter();
  int32_t meter() const { return meter_; }

 private:
  int32_t meter_ = 0;
};

}  // namespace Gui
