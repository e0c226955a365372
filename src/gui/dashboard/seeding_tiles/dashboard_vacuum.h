// The vacuum tile (id 12): the meter vacuum or pressure, from the
// controlled vacuum when vacuum control is present, else the rows' readings
// cut down to the first, the last and the middle one (Left, Right and
// Middle), with the control's target or manual outputs below. GTK thread
// only.
#pragma once

#include <vector>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardVacuum : public BoxedTile<9> {
 public:
  DashboardVacuum();

  // The base layout, then the reading columns of the stored reading count.
  void layout(int size_class, const Rect& rect) override;
  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // While the tile shows a figure: the vacuum control's diagnostics, or
  // the vacuum detail screen without control.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int reading_count() const { return reading_count_; }

 private:
  // The readings of the rows (or the control), at most three.
  static std::vector<float> readings(GuiData data, bool control);
  void update_titles(GuiData data, bool control);
  void update_control_line(GuiData data, bool control, bool figure, bool show);
  void place_reading_columns();

  int reading_count_ = 0;
  bool control_ = false;
};

}  // namespace Gui
