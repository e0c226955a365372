// Where each row unit of the Kalvorn applied force tests should be at a
// moment of the test: the standard test raises every row together and
// lowers them one after another, the advanced test raises and lowers one
// row at a time. Pure; the screens animate the rows from it.
#pragma once

namespace Gui {

struct KalvornRowPosition {
  double raised;  // 0 lowered .. 1 raised
  bool raising;   // in its raising phase
};

// Row k at t seconds into the test, with the ramp, lift delay and row delay
// times in seconds.
KalvornRowPosition kalvorn_standard_row_position(double t, int k, double ramp, double lift_delay, double row_delay);
// Row k at t seconds into the advanced test with its ramp time in seconds.
KalvornRowPosition kalvorn_advanced_row_position(double t, int k, double ramp);
// "LOWERED", "RAISED", "RAISING" or "LOWERING".
const char* kalvorn_row_label(const KalvornRowPosition& position);

}  // namespace Gui
