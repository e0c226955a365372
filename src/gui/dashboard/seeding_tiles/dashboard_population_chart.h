// The population chart of the bottom strip (tile 63; slot 76 holds the same
// object): one bar per row with its population, coloured by how far it lies
// from its target, on a scale around the rows' targets, with grid lines,
// three scale labels in thousands and a band of swath or hybrid sections
// under the bars. When rows fail it shows "Row Failures" on a yellow body.
// Only size class 11 shows the chart. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/shared/setup_data/population_chart_scale.h"

namespace Gui {

// What the last refresh decided for one row's slot; codes -1 draw nothing.
struct PopulationChartRowState {
  int top = 0;  // relative to the tile
  int height = 0;
  int colour = -1;
  int marker = -1;
  bool highlight = false;
  bool dim = false;
  bool operator==(const PopulationChartRowState&) const = default;
};

// One entry of the band under the bars (relative to the tile); a colour of
// -1 ends the list.
struct PopulationChartBand {
  Rect rect;
  int colour = -1;
  bool operator==(const PopulationChartBand&) const = default;
};

class DashboardPopulationChart : public BoxedTile<8> {
 public:
  static constexpr int kMaxRows = kGuiRecordRows;

  DashboardPopulationChart();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // Opens the population detail window, or the row details of the first
  // failed row.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  const Rect& chart_rect() const { return chart_; }
  bool section_band_shown() const { return band_shown_; }
  bool lockout() const { return lockout_; }
  bool row_failure_form() const { return row_failure_form_; }
  int failed_row() const { return failed_row_; }
  bool one_failed_row() const { return one_failed_row_; }
  int row_count() const { return row_count_; }
  int slot_count() const { return slot_count_; }
  int bar_width() const { return bar_width_; }
  double horizontal_scale() const { return horizontal_scale_; }
  const PopulationChartScale& scale() const { return scale_; }
  const PopulationChartSlot& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }
  const PopulationChartRowState& row_state(int i) const { return rows_[static_cast<std::size_t>(i)]; }
  const PopulationChartBand& band(int i) const { return bands_[static_cast<std::size_t>(i)]; }

 private:
  // The refresh's steps; a true result is a change that redraws the whole
  // tile.
  bool update_form(GuiData data);
  bool update_failures(GuiData data);
  void update_slots();
  void update_bands(GuiData data);
  void update_bars(GuiData data, bool changed);
  void update_labels(GuiData data);

  // An x relative to the tile as painted at the horizontal scale.
  int scaled_x(int x) const;
  Rect scaled(const Rect& r) const;
  void draw_grid(cairo_t* cr) const;
  void draw_bars(cairo_t* cr) const;
  void draw_failed_row_number(cairo_t* cr) const;
  void draw_bands(cairo_t* cr) const;
  void draw_lockout(cairo_t* cr) const;

  Rect chart_;
  double horizontal_scale_ = 1.0;
  bool band_shown_ = false;
  bool lockout_ = false;
  bool row_failure_form_ = false;
  bool one_failed_row_ = false;
  bool draws_band_ = false;
  int failed_row_ = -1;
  int row_count_ = -1;
  int slot_count_ = 0;
  int bar_width_ = 0;
  PopulationChartScale scale_;
  std::array<PopulationChartSlot, kMaxRows> slots_{};
  std::array<PopulationChartRowState, kMaxRows> rows_{};
  std::array<PopulationChartBand, kMaxRows> bands_{};
};

}  // namespace Gui
