// The simulated cab-switch strip of the option virtual_incab: 96 pixel rows
// below the screen with the Master Plant, Autoload, Swath Control and Lift
// Switch switches. A release toggles the switch under it; the states are
// posted to the simulated in-cab module at every toggle and every second.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace Gui {

class VirtualIncabStrip {
 public:
  static constexpr int kSwitchCount = 4;

  void draw_virtual_incab_strip(cairo_t* cr) const;
  // A release at (x, y): true when it falls in the strip (it is consumed);
  // toggles the switch whose cell holds the point, queues that cell's
  // redraw on drawing_area (may be null) and posts the states.
  bool release(double x, double y, void* drawing_area);
  // Posts the switch and lift bytes to the data communication thread.
  void send_virtual_incab_state() const;

  uint8_t switch_byte() const;
  uint8_t lift_byte() const;
  bool on(int index) const { return switches_[index] != 0; }

 private:
  // Master Plant, Autoload, Swath Control, Lift Switch; all on at start.
  int32_t switches_[kSwitchCount] = {1, 1, 1, 1};
};

// The strip of the process.
VirtualIncabStrip& virtual_incab_strip();
// With virtual_incab, starts the one-second posting of the states unless it
// runs; the first screen built starts it.
void start_virtual_incab_timer();
// Ends it; the screens are gone.
void stop_virtual_incab_timer();

}  // namespace Gui
