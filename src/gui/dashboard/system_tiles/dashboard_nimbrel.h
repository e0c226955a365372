// The down-force control tile (id 14): the state of the Nimbrel (or
// Kalvorn) control, its mode and applied force while it runs, and small
// compressor and valve indicators. Its body is near-black (status 8); its
// release opens the down-force control screen. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardNimbrel : public BoxedTile<4> {
 public:
  DashboardNimbrel();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  // While the control is reachable: the down-force control screen.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool present() const { return present_; }
  bool reachable() const { return reachable_; }
  bool flashing() const { return planting_flag_ != 0 && blink_phase_ != 0; }

 private:
  // The state box, the mode and the force, present and reachable or not.
  void update_state(GuiData data, bool kalvorn);
  void update_indicators(GuiData data);
  // The compressor dot and the valve arrow of the size class.
  const Rect& dot_rect() const;
  const Rect& arrow_rect() const;

  bool present_ = false;
  bool reachable_ = false;
  int32_t blink_phase_ = 0;
  int32_t planting_flag_ = 0;
  uint8_t compressor_ = 0;
  uint8_t down_valve_1_ = 0;
  uint8_t down_valve_2_ = 0;
  int32_t lift_valve_1_ = 0;
  int32_t lift_valve_2_ = 0;
  int32_t air_spring_type_;
};

}  // namespace Gui
