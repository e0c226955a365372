// The row chart of one kDose Meridox liquid product in the dashboard's
// bottom strip (tile 73 for product 1, 74 for product 2): a bar per row with
// the row's rate on a scale centred on the rows' mean (kDose HD) or on the
// product's target (Meridox), three scale labels, and under the bars a band
// of the product's sections (kDose HD with sections). A touch opens the
// product's detail screen. GTK thread only.
#pragma once

#include <array>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"
#include "util/rgb_color.h"

namespace Gui {

class DashboardKDoseMeridoxDUV : public BoxedTile<7> {
 public:
  static constexpr int kRows = kKDoseStatusRows;

  // What the last refresh decided for a row; colour and marker are
  // palette codes, -1 for none.
  struct RowBar {
    int top = 0;
    int height = 0;
    int colour = -1;
    int marker = -1;
    bool operator==(const RowBar&) const = default;
  };
  struct RowGeometry {
    Rect cell;
    Rect bar;
    Rect marker;
  };
  // A run of rows of one section under the bars, relative to the tile.
  struct SectionBand {
    Rect rect;
    bool applying = false;
  };

  // Product 0 or 1: tile 73 or 74.
  explicit DashboardKDoseMeridoxDUV(int product);

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int product() const { return product_; }
  const Rect& chart_rect() const { return chart_rect_; }
  bool section_band_shown() const { return section_band_; }
  const KDoseMeridoxChartScale& scale() const { return scale_; }
  int row_count() const { return row_count_; }
  int slot_count() const { return slot_count_; }
  int bar_width() const { return bar_width_; }
  const RowGeometry& row_geometry(int row) const { return geometry_[static_cast<std::size_t>(row)]; }
  const RowBar& row_bar(int row) const { return bars_[static_cast<std::size_t>(row)]; }
  int band_count() const { return band_count_; }
  const SectionBand& band(int i) const { return bands_[static_cast<std::size_t>(i)]; }

 private:
  void place_slots();
  void refresh_bands(const KDoseProductStatus& block, const veltrin::config::PlanterConfig& config);
  void refresh_bars(const KDoseProductStatus& block, bool metric);
  void refresh_labels(int display_units);
  // An x relative to the tile, stretched or shrunk with the strip's width.
  double scaled_x(double x) const;
  void fill_scaled(cairo_t* cr, const Rect& r) const;
  void draw_grid(cairo_t* cr) const;
  void draw_bars(cairo_t* cr) const;
  void draw_bands(cairo_t* cr) const;

  int product_;
  Rect chart_rect_;
  double horizontal_scale_ = 1.0;
  bool section_band_ = false;
  bool kdose_hd_ = false;
  bool meridox_ = false;
  KDoseMeridoxChartScale scale_;
  int row_count_ = 0;
  int slot_count_ = 8;
  int bar_width_ = 0;
  std::array<RowGeometry, kRows> geometry_{};
  std::array<RowBar, kRows> bars_{};
  std::array<SectionBand, kRows> bands_{};
  int band_count_ = 0;
  RgbColor band_colour_;
};

}  // namespace Gui
