// The test stand's seed-spacing histogram (tile 83) in the bottom strip: 50
// green bars for the spacing classes 0 to 2.5 times the target spacing,
// marks at 0, 0.35, 1, 1.65, 2 and 2.5 times the target with "Mults" at
// the left and "Skips" at twice the target. Drawn in size class 11 only,
// on a dark red body. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/dashboard_base/tiles/dashboard_button.h"

namespace Gui {

// A numeric mark's text for a spacing in feet: inches, or centimetres in
// metric, with one decimal.
std::string cx_histogram_mark_text(double feet, bool metric);

class DashboardCalvexUltraHistogram : public DashboardButton {
 public:
  static constexpr int kBins = 50;
  static constexpr int kPlotHeight = 67;

  DashboardCalvexUltraHistogram();

  // The statistics and histogram blocks; never framed.
  void subscribe(GuiData data, int32_t window) override;
  // While it is the strip tile and the histogram belongs to another test,
  // the strip moves on. Otherwise the scale is the largest of a tenth of
  // the seeds counted and the bins; a scale of 0 or less draws no bars.
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Moves the strip on.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int32_t scale_maximum() const { return scale_maximum_; }
  int32_t bar_height(int bin) const { return bar_heights_[static_cast<std::size_t>(bin)]; }

 private:
  float target_spacing_ = 0.0f;  // feet
  int32_t scale_maximum_ = 0;
  std::array<int32_t, kBins> bar_heights_{};
  uint8_t metric_ = 0;
};

}  // namespace Gui
