// The ground speed tile's table, its refresh from the ground speed record,
// its icons and its release.
#include "gui/dashboard/seeding_tiles/dashboard_velocity.h"

#include <algorithm>

#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int32_t kConfigAdvancedWindow = 70;
constexpr int32_t kAdvancedGpsPage = 5;
constexpr int32_t kConfigGpsSetupWindow = 23;
constexpr int kStateBox = 0;
constexpr int kSpeedBox = 1;
constexpr int kUnitsBox = 2;
constexpr int kFirstMessageBox = 3;
constexpr int kLastMessageBox = 5;
// The satellite bars: 3 wide every 4 pixels from x 23; the first five
// 10 high, the others 15.
constexpr int kFirstBarX = 23;
constexpr int kBarStep = 4;
constexpr int kBarWidth = 3;
constexpr int kShortBars = 5;
constexpr int kShortBarHeight = 10;
constexpr int kTallBarHeight = 15;
// Fix qualities below this draw the alarm satellite, up to kAlertFix the
// alert one.
constexpr int32_t kGoodFixFrom = 6;
constexpr int32_t kAlertFixTo = 7;

constexpr const char* kImagePaths[] = {
    "./images/SatelliteGood.png", "./images/SatelliteAlert.png", "./images/SatelliteAlarm.png",
    "./images/RadarGood.png",     "./images/RadarAlert.png",     "./images/RadarAlarm.png",
    "./images/RadarUnstable.png",
};

TileTextBoxFormat speed_row(int32_t id) { return {id, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }

std::array<TileTextBoxFormat, DashboardVelocity::kBoxCount> speed_rows = {{
    speed_row(0),
    {1, 0, kTileBoxGrey, kTileBlack, "%.1f", {}, 0.0f, kMilesToKilometres, {}, {}, {}},
    speed_row(2),
    speed_row(3),
    speed_row(4),
    speed_row(5),
}};

TileTextBoxLayout corner_layout(int32_t index, Rect rect, int font, int min_font, int units_step) {
  return {index, {{{kCornerTileClass, {}, rect, kTileBoxCentred, font, min_font, units_step}}}};
}

std::array<TileTextBoxLayout, DashboardVelocity::kBoxCount> speed_layouts = {{
    corner_layout(0, {0, 0, 69, 23}, 14, 11, 3),
    corner_layout(1, {0, 23, 69, 35}, 26, 16, 6),
    corner_layout(2, {0, 58, 69, 25}, 15, 10, 3),
    corner_layout(3, {0, 15, 69, 50}, 21, 13, 6),
    corner_layout(4, {0, 15, 69, 50}, 15, 10, 3),
    corner_layout(5, {0, 30, 69, 50}, 15, 10, 3),
}};

}  // namespace

DashboardVelocity::DashboardVelocity(uint32_t tile_id, ClockSource& clock) : BoxedTile(tile_id), clock_(clock) {
  set_text_boxes(speed_rows.data(), speed_layouts.data(), boxes_, kBoxCount);
}

DashboardVelocity::~DashboardVelocity() {
  for (cairo_surface_t* image : images_) {
    if (image != nullptr) cairo_surface_destroy(image);
  }
}

void DashboardVelocity::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x40001000, 0, 0, 0);
  if (window < 0) boxes_[kSpeedBox].set_float_value(drawing_area(), 0, 1, 0.01f);
}

void DashboardVelocity::show_message(int shown, const TextArg& text) {
  for (int i = kStateBox; i <= kUnitsBox; ++i) boxes_[i].set_hidden(true);
  for (int i = kFirstMessageBox; i <= kLastMessageBox; ++i) boxes_[i].set_hidden(i != shown);
  boxes_[shown].set_text(drawing_area(), text);
}

void DashboardVelocity::show_speed(bool with_state_line) {
  boxes_[kStateBox].set_hidden(!with_state_line);
  boxes_[kSpeedBox].set_hidden(false);
  boxes_[kUnitsBox].set_hidden(false);
  for (int i = kFirstMessageBox; i <= kLastMessageBox; ++i) boxes_[i].set_hidden(true);
}

void DashboardVelocity::update(GuiData data, bool force) {
  if (!data) return;
  const gps_status& record = data->live().gps_state;
  GtkWidget* area = drawing_area();
  bool redraw = force;
  if (record.indicator != status()) {
    set_status(record.indicator);
    redraw = true;
  }
  simulated_ = record.simulated_speed != 0;
  gps_state_ = record.state;
  const bool radar_stable = record.radar_stable != 0;
  if (record.speed_source != kSpeedSourceAutomatic) last_explicit_source_ = record.speed_source;
  const bool automatic = record.speed_source == kSpeedSourceAutomatic;
  const bool gps_source =
      record.speed_source == kSpeedSourceGps || (automatic && last_explicit_source_ == kSpeedSourceGps);
  const bool radar_source =
      record.speed_source == kSpeedSourceRadar || (automatic && last_explicit_source_ == kSpeedSourceRadar);
  const bool shows_gps = tile_id() == kGpsSpeedTileId || simulated_ || gps_source;
  if (record.satellites != satellites_ || record.fix_quality != fix_quality_) {
    satellites_ = record.satellites;
    fix_quality_ = record.fix_quality;
    if (shows_gps) queue_redraw_rect(kIconStrip, 0);
  }

  static TextArg no_speed = tile_text("Speed\n--");
  static TextArg simulated = tile_text("Simulated");
  static TextArg unstable = tile_text("Unstable");
  static TextArg no_gps = tile_text("No\nGPS");
  static TextArg no_readings = tile_text("No GPS\nReadings");
  static TextArg too_few = tile_text("Too Few\nSatellites");
  static TextArg unstable_gps = tile_text("Unstable\nGPS");
  static TextArg gps_error = tile_text("GPS\nError");
  const TextArg empty;
  Icon icon = Icon::kNone;
  if (!status_shows_figure(status())) {
    show_message(4, no_speed);
    for (const int i : {3, 5}) {
      boxes_[i].set_hidden(false);
      boxes_[i].set_text(area, empty);
    }
  } else if (tile_id() != kGpsSpeedTileId && !simulated_ && radar_source) {
    icon = Icon::kRadar;
    show_speed(false);
  } else if (shows_gps) {
    icon = Icon::kGps;
    if (simulated_) {
      icon = Icon::kNone;
      boxes_[kStateBox].set_text(area, simulated);
      show_speed(true);
    } else {
      switch (gps_state_) {
        case 3:
          show_speed(false);
          break;
        case 4:
          icon = Icon::kNone;
          boxes_[kStateBox].set_text(area, unstable);
          show_speed(true);
          break;
        case 0:
        case 8:
          icon = Icon::kNone;
          show_message(3, no_gps);
          break;
        case 1:
        case 7:
          icon = Icon::kNone;
          show_message(4, no_readings);
          break;
        case 2:
        case 6:
          show_message(5, too_few);
          break;
        case 5:
          show_message(5, unstable_gps);
          break;
        default:
          show_message(4, gps_error);
          break;
      }
    }
  } else {
    for (int i = kStateBox; i <= kUnitsBox; ++i) boxes_[i].set_hidden(true);
    for (int i = kFirstMessageBox; i <= kLastMessageBox; ++i) {
      boxes_[i].set_hidden(false);
      boxes_[i].set_text(area, empty);
    }
  }

  const int units = data->display_config().display_units;
  static TextArg kilometres = tile_text("km/h");
  static TextArg miles = tile_text("mph");
  boxes_[kUnitsBox].set_text(area, units == 1 ? kilometres : miles);
  const int64_t now = clock_.monotonic_us();
  if (force || !speed_refreshed_ || now - last_speed_refresh_us_ >= kSpeedRefreshUs) {
    speed_refreshed_ = true;
    last_speed_refresh_us_ = now;
    const float speed = tile_id() == kGpsSpeedTileId ? record.gps_speed : record.current_speed;
    boxes_[kSpeedBox].set_float_value(area, units, 1, speed);
  }
  if (icon != icon_ || radar_stable != radar_stable_) {
    icon_ = icon;
    radar_stable_ = radar_stable;
    queue_redraw_rect(kIconStrip, 0);
  }
  if (redraw) queue_redraw();
}

void DashboardVelocity::load_images() {
  if (images_loaded_) return;
  images_loaded_ = true;
  for (int i = 0; i < kImageCount; ++i) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(kImagePaths[i]);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      image = nullptr;
    }
    images_[static_cast<std::size_t>(i)] = image;
  }
}

cairo_surface_t* DashboardVelocity::icon_image() const {
  Image image = kSatelliteGood;
  if (icon_ == Icon::kGps) {
    if (fix_quality_ < kGoodFixFrom) {
      image = kSatelliteAlarm;
    } else if (fix_quality_ <= kAlertFixTo && status() != 4) {
      image = kSatelliteAlert;
    }
  } else if (icon_ == Icon::kRadar) {
    if (status() == 6) {
      image = kRadarAlarm;
    } else if (status() == 4) {
      image = kRadarAlert;
    } else {
      image = radar_stable_ ? kRadarGood : kRadarUnstable;
    }
  } else {
    return nullptr;
  }
  return images_[static_cast<std::size_t>(image)];
}

int DashboardVelocity::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  const Rect& tile = this->rect();
  fill_tile_body(cr, tile, status());
  load_images();
  if (cairo_surface_t* image = icon_image()) {
    cairo_save(cr);
    cairo_set_source_surface(cr, image, tile.x, tile.y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  if (icon_ == Icon::kGps) {
    const int bars = std::clamp(satellites_, 0, kMaxSatelliteBars);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < bars; ++i) {
      cairo_rectangle(cr, tile.x + kFirstBarX + kBarStep * i, tile.y + 1, kBarWidth,
                      i < kShortBars ? kShortBarHeight : kTallBarHeight);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  draw_text_boxes(cr);
  return status();
}

void DashboardVelocity::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (!status_shows_figure(status())) return;
  if (simulated_ || gps_state_ == 4 || gps_state_ == 5) {
    show_window(kConfigAdvancedWindow, 1, kAdvancedGpsPage, 1, -1);
  } else {
    show_window(kConfigGpsSetupWindow, 1, -1, 1, -1);
  }
}

}  // namespace Gui
