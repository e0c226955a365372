// The seeding-figure tiles: singulation (3) and good spacing (5) with
// their gradient bar, row markers and lowest and highest rows in size
// classes 0, 5 and 6; skips and multiples (6), seed release index (7),
// good ride (8) and average seed spacing (9) in classes 1 and 2. Each
// takes its status and value from the GUI data model, shows "--" while
// the planting figures are stale, is disabled in sidedress mode and opens
// its detail screen when released. The population tile
// (dashboard_population.h) is a member of the family too. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard/tile_base/tile_gradient_bar.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui {

struct TileTextBoxLayout;
struct TileTextBoxFormat;

// What every member shares: the change masks, the enabled and status
// rules and the release that opens the detail screen.
class DashboardSeedingFigure : public DashboardButton {
 public:
  void subscribe(GuiData data, int32_t window) override;
  // Nothing while the status is 0 or 13. A tile that picks rows opens, in
  // class 0, the row details of its lowest (left half) or highest row for
  // a release 122 pixels or more below its top (nothing without that row);
  // any other release opens the detail screen (none: -1).
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  // The status is neither 0 nor 13.
  static bool has_figure(int status) { return status != 0 && status != 13; }
  // No planting data came for more than 5 s.
  static bool planting_figures_stale(GuiData data);
  // A green tile draws a row in alert or alarm (4 to 7) in a yellow frame.
  static int row_frame_status(int tile_status, int row_status);

  // The lowest and highest row frames of class 0, relative to the tile.
  static constexpr Rect kLowRowFrame{1, 125, 87, 53};
  static constexpr Rect kHighRowFrame{94, 125, 87, 53};

 protected:
  DashboardSeedingFigure(uint32_t tile_id, uint32_t mask0, uint32_t mask1, int32_t detail_window,
                         bool picks_rows = false);

  // Disabled in sidedress mode; stores the status and queues the tile with
  // its frame when either changed.
  void take_state(GuiData data, int status);
  // The status is neither 0 nor 13 and the planting figures are current.
  static bool figures_shown(GuiData data, int status);
  static int display_units(GuiData data);
  // The bar and the rows refresh: always, or with the option
  // limit_gradient_refresh when forced or at the two-second tick.
  static bool gradient_refresh_due(GuiData data, bool force);
  // The rows a release picks (-1: none).
  void set_release_rows(int lowest, int highest) {
    release_low_row_ = lowest;
    release_high_row_ = highest;
  }

 private:
  uint32_t mask0_;
  uint32_t mask1_;
  int32_t detail_window_;
  bool picks_rows_;
  int release_low_row_ = -1;
  int release_high_row_ = -1;
};

// One row of a bar tile: its status, whether it is left out, its value.
struct SeedingBarRow {
  int status = 0;
  bool excluded = false;
  float value = 0.0f;
};

// What a bar tile shows, read from its block.
struct SeedingBarFigures {
  int status = 0;
  float value = 0.0f;
  bool erratic_spacing = false;  // no figure: the seed release is too irregular
  bool high_population = false;  // no figure: the seeds come too fast or close
  int lowest_row = -1;           // -1: none
  int highest_row = -1;
  int row_count = 0;
  std::array<SeedingBarRow, kQualityRows> rows{};
};

// The singulation and good spacing tiles.
class DashboardSeedingBarTile : public BoxedTile<15, DashboardSeedingFigure> {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kDisplayDisabledBox = 1;
  static constexpr int kErraticSpacingBox = 2;
  static constexpr int kHighPopulationBox = 3;
  static constexpr int kValueBox = 4;
  static constexpr int kFirstTickBox = 6;
  static constexpr int kLowLabelBox = 9;
  static constexpr int kLowValueBox = 10;
  static constexpr int kLowSmallLabelBox = 11;
  static constexpr int kHighLabelBox = 12;
  static constexpr int kHighValueBox = 13;
  static constexpr int kHighSmallLabelBox = 14;

  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;

  float bar_low() const { return bar_low_; }
  float bar_high() const { return bar_high_; }
  // Marker positions relative to the tile.
  int value_marker() const { return value_marker_; }
  std::span<const int> row_markers() const {
    return {row_markers_.data(), static_cast<std::size_t>(row_marker_count_)};
  }
  bool rows_shown() const { return rows_shown_; }
  bool display_off() const { return display_off_; }
  const GradientBarSurfaces& gradients() const { return gradients_; }

 protected:
  DashboardSeedingBarTile(uint32_t tile_id, uint32_t mask0, int32_t detail_window, TileTextBoxFormat* rows,
                          TileTextBoxLayout* layouts, const char* image, const char* narrow_image);

  virtual SeedingBarFigures read_figures(GuiData data) const = 0;
  // The title of the member, after the status and values.
  virtual void update_title(GuiData data) { (void)data; }

 private:
  void update_bar(const SeedingBarFigures& figures, bool show);
  void update_rows(const SeedingBarFigures& figures, bool show, GtkWidget* area, int units);

  GradientBarSurfaces gradients_;
  float bar_low_ = 96.0f;
  float bar_high_ = 100.0f;
  int value_marker_ = 0;
  std::array<int, kQualityRows> row_markers_{};
  int row_marker_count_ = 0;
  int low_row_status_ = 13;
  int high_row_status_ = 13;
  bool rows_shown_ = false;
  bool display_off_ = false;
  int display_mode_ = -1;
  bool bar_shown_ = false;
};

class DashboardSingulation final : public DashboardSeedingBarTile {
 public:
  DashboardSingulation();

 private:
  SeedingBarFigures read_figures(GuiData data) const override;
};

// While a seed drive is unstable and the planter plants, the title warns
// "Unstable Drive <n>" on yellow.
class DashboardSpacing final : public DashboardSeedingBarTile {
 public:
  DashboardSpacing();

 private:
  SeedingBarFigures read_figures(GuiData data) const override;
  void update_title(GuiData data) override;
};

class DashboardSkipsMults final : public BoxedTile<4, DashboardSeedingFigure> {
 public:
  DashboardSkipsMults();
  void update(GuiData data, bool force) override;
};

// Yellow (status 4) while the index is above the crop's alert threshold.
class DashboardSRI final : public BoxedTile<2, DashboardSeedingFigure> {
 public:
  DashboardSRI();
  void update(GuiData data, bool force) override;
};

class DashboardRideQuality final : public BoxedTile<2, DashboardSeedingFigure> {
 public:
  DashboardRideQuality();
  void update(GuiData data, bool force) override;
};

// Shows the spacing only between 0 and 360 inches; opens nothing.
class DashboardAverageSpacing final : public BoxedTile<2, DashboardSeedingFigure> {
 public:
  DashboardAverageSpacing();
  void update(GuiData data, bool force) override;
};

}  // namespace Gui
