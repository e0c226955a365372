// The population tile (id 2): the planted population in thousands of seeds
// per acre (per hectare in metric units), one column per hybrid in use
// with its target, a bar of twice the tolerance each side of the target
// with a marker for the planter and one per row, the lowest and highest
// rows, the reason why nothing is planted, and a title that warns of turn
// compensation and dusty conditions. Size classes 0, 5 and 6. Released,
// it opens the population details, or in class 0 below its upper part the
// row details of its lowest or highest row. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dataproc/field_map/debounced_flag.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard/tile_base/tile_gradient_bar.h"
#include "gui/widgets/text_box.h"
#include "packets/gui_live_records.h"
#include "platform/clock_source.h"

namespace Gui {

class DashboardPopulation final : public BoxedTile<22, DashboardSeedingFigure> {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kFirstValueBox = 1;  // 1..4, one per hybrid column
  static constexpr int kTargetLabelBox = 5;
  static constexpr int kFirstTargetBox = 6;  // 6..9
  static constexpr int kMessageBox = 10;
  static constexpr int kFirstTickBox = 11;  // 11..13
  static constexpr int kLowLabelBox = 14;
  static constexpr int kLowValueBox = 15;
  static constexpr int kLowSmallLabelBox = 16;
  static constexpr int kLowSmallLabelLowerBox = 17;
  static constexpr int kHighLabelBox = 18;
  static constexpr int kHighValueBox = 19;
  static constexpr int kHighSmallLabelBox = 20;
  static constexpr int kHighSmallLabelLowerBox = 21;

  // Times come from `clock`.
  explicit DashboardPopulation(ClockSource& clock = system_clock_source());

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;

  int hybrid_count() const { return placed_count_; }
  bool ticks_shown() const { return ticks_shown_; }
  bool compensating() const { return compensating_; }
  double bar_low() const { return bar_low_; }
  double bar_high() const { return bar_high_; }
  // Marker positions relative to the tile.
  int planter_marker() const { return planter_marker_; }
  std::span<const int> row_markers() const {
    return {row_markers_.data(), static_cast<std::size_t>(row_marker_count_)};
  }
  bool rows_shown() const { return rows_shown_; }
  int low_row() const { return low_row_; }
  int high_row() const { return high_row_; }
  const GradientBarSurfaces& gradients() const { return gradients_; }

 private:
  void update_turn_compensation(GuiData data, int64_t now);
  // Boxes 1 to 4 and 6 to 9; returns the hybrid count.
  int update_values(GuiData data, bool show);
  void place_columns(int count);
  // The labels shown for the hybrid count, the row names only without a message.
  void show_labels(int count, bool message);
  // True when the message line has a text.
  bool update_message(GuiData data, int count, int64_t now);
  void update_title(GuiData data, bool show);
  void update_bar(GuiData data, int count, bool show);
  // True when the rows' visibility changed.
  bool update_rows(GuiData data, bool show);
  // A population in seeds per acre, in thousands; "1000" above 1000 shown.
  void set_population(TextBox& box, double value, bool shown);
  // The translation of a table text (null: the empty text) as a plain text,
  // which queues a redraw only when it differs from the shown one.
  void set_fixed_text(TextBox& box, const char* message_id);

  ClockSource& clock_;
  int display_units_ = 0;
  int placed_count_ = 0;
  Rect placed_rect_;
  GradientBarSurfaces gradients_;
  double bar_low_ = 0.0;
  double bar_high_ = 0.0;
  int planter_marker_ = -1;
  std::array<int, kGuiRecordRows> row_markers_{};
  int row_marker_count_ = 0;
  bool ticks_shown_ = false;
  int alternate_ = 1;
  int64_t alternated_us_ = 0;
  bool rows_shown_ = false;
  int low_row_ = -1;
  int high_row_ = -1;
  int low_frame_state_ = 13;
  int high_frame_state_ = 13;
  int64_t last_turn_us_;
  bool compensating_ = false;
  DebouncedFlag small_turn_;
};

}  // namespace Gui
