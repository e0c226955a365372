// The down force tile (id 4): the planter's average down force or its
// lowest and highest rows, the margin and the ground contact, in twelve
// text boxes, each figure on a frame in its own status colour. Its release
// opens the down-force detail screen. GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardDownForce : public BoxedTile<12> {
 public:
  DashboardDownForce();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // While the tile shows a figure: the Kalvorn or the Nimbrel detail screen.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool average_form() const { return average_form_; }
  bool low_high_form() const { return low_high_form_; }

 private:
  // The average or the lowest and highest rows (size class 0 only).
  void update_row_figures(GuiData data, bool figure, bool show);
  // A status stored for a frame; a change queues the frame's area.
  void store_frame_status(int* stored, int status, const Rect* area);

  bool average_form_ = false;
  bool low_high_form_ = false;
  int low_status_ = 0;
  int high_status_ = 0;
  int margin_status_ = 0;
  int ground_contact_status_ = 0;
};

}  // namespace Gui
