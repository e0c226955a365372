// The status tile of one kDose Meridox liquid product (tile 28 for product
// 1, 29 for product 2): the product's name, its applied rates and targets
// in one to four section columns, and with one column a colour gradient
// around the target with a marker for the product and one per row; in the
// large cell the lowest and highest rows in frames of their own. A touch
// opens the product's detail screen or the row details of the lowest or
// highest row. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "packets/kdose_status_record.h"

namespace Gui {

class DashboardKDoseMeridoxStatus : public BoxedTile<35> {
 public:
  // The row state that means no row on that side of the frames.
  static constexpr int kNoRowState = 13;

  // Product 0 or 1: tile 28 or 29.
  explicit DashboardKDoseMeridoxStatus(int product);
  ~DashboardKDoseMeridoxStatus() override;

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int product() const { return product_; }
  int column_count() const { return columns_; }
  bool gradient_shown() const { return gradient_shown_; }
  double gradient_low() const { return gradient_low_; }
  double gradient_high() const { return gradient_high_; }
  int product_marker_x() const { return product_marker_x_; }
  int marker_count() const { return marker_count_; }
  int row_marker_x(int i) const { return row_markers_[static_cast<std::size_t>(i)]; }
  int lowest_row() const { return lowest_row_; }
  int highest_row() const { return highest_row_; }
  int lowest_state() const { return lowest_state_; }
  int highest_state() const { return highest_state_; }
  bool rows_shown() const { return rows_shown_; }
  // The product exists and its control style is not disabled.
  bool configured() const { return configured_; }
  // The gradient's rect of a size class, relative to the tile; empty in
  // classes without a gradient.
  static Rect gradient_rect(int size_class);

 private:
  // "No Valid" / "Config" in place of the figures; true when the form changed.
  bool show_no_valid_config();
  void refresh_columns(const KDoseProductStatus& block, bool meridox, int display_units, bool show_values);
  // Finds the lowest and highest rows; true when their presence changed.
  bool refresh_rows(const KDoseProductStatus& block, bool meridox, int display_units);
  void refresh_gradient(GuiData data, const KDoseProductStatus& block, bool meridox, bool force, bool rows_changed);
  cairo_surface_t* gradient_surface();

  int product_;
  int columns_ = 0;
  bool applying_ = true;
  bool gradient_shown_ = false;
  std::array<cairo_surface_t*, 3> gradient_surfaces_{};
  double gradient_low_ = 0;
  double gradient_high_ = 0;
  int product_marker_x_ = 0;
  std::array<int, kKDoseStatusRows> row_markers_{};
  int marker_count_ = 0;
  int lowest_row_ = -1;
  int highest_row_ = -1;
  int lowest_state_ = kNoRowState;
  int highest_state_ = kNoRowState;
  bool rows_shown_ = false;
  bool configured_ = true;
};

}  // namespace Gui
