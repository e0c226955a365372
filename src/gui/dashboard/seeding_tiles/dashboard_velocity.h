// The ground speed tile of the top-right corner cell (size class 7): the
// speed in use (tile 48) or the GPS speed (tile 49) with the state of its
// source, a satellite icon with one bar per satellite or a radar icon, and
// the GPS messages in place of the speed. Touching it opens the GPS setup
// or, for a simulated or unstable speed, the advanced settings. GTK thread
// only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr uint32_t kSpeedInUseTileId = 48;
inline constexpr uint32_t kGpsSpeedTileId = 49;

class DashboardVelocity : public BoxedTile<6> {
 public:
  static constexpr int kMaxSatelliteBars = 12;
  // The speed is refreshed at most this often.
  static constexpr int64_t kSpeedRefreshUs = 500'000;
  // The icon strip at the tile's top-left corner.
  static constexpr Rect kIconStrip{0, 0, 79, 23};

  enum class Icon { kNone, kGps, kRadar };

  // Tile 48 or 49; the speed refresh paces on the program clock of `clock`.
  explicit DashboardVelocity(uint32_t tile_id, ClockSource& clock = system_clock_source());
  ~DashboardVelocity() override;

  // Without a window (a preview) the speed box shows 0.01.
  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The status colour, the icon and its bars, then the boxes.
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  Icon icon() const { return icon_; }

 private:
  enum Image { kSatelliteGood, kSatelliteAlert, kSatelliteAlarm, kRadarGood, kRadarAlert, kRadarAlarm, kRadarUnstable };
  static constexpr int kImageCount = 7;

  // Hides the speed boxes and shows message box `shown` (3..5) with text.
  void show_message(int shown, const TextArg& text);
  void show_speed(bool with_state_line);
  void load_images();
  cairo_surface_t* icon_image() const;

  ClockSource& clock_;
  std::array<cairo_surface_t*, kImageCount> images_{};
  bool images_loaded_ = false;
  Icon icon_ = Icon::kNone;
  int32_t satellites_ = 0;
  int32_t fix_quality_ = 0;
  bool simulated_ = false;
  uint8_t gps_state_ = 0;
  bool radar_stable_ = false;
  uint8_t last_explicit_source_ = 0;
  int64_t last_speed_refresh_us_ = 0;
  bool speed_refreshed_ = false;
};

}  // namespace Gui
