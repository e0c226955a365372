/*
 * Computes a row's height and direction from elapsed time alone, with no stored state, so a caller
 * can ask for any row at any moment.
 */
#include "gui/downforce/kalvorn/kalvorn_force_rows.h"

#include <algorithm>
#include <cmath>

namespace Gui {

namespace {

KalvornRowPosition clamped(double raised, bool raising) { return {std::clamp(raised, 0.0, 1.0), raising}; }

}  // namespace

KalvornRowPosition kalvorn_standard_row_position(double t, int k, double ramp, double lift_delay, double row_delay) {
  if (t <= 0 || ramp <= 0) return {0.0, false};
  if (t <= ramp) return clamped(t / ramp, true);
  // With ramp 2, lift delay 3 and row delay 1, row 2 starts down at 2 + 3 + 2 = 7 and at t = 8
  // stands at (9 - 8) / 2 = 0.5.
  const double lowering_start = k * row_delay + lift_delay + ramp;
  if (t <= lowering_start) return {1.0, false};
  if (t <= lowering_start + ramp) return clamped((lowering_start + ramp - t) / ramp, false);
  return {0.0, false};
}

KalvornRowPosition kalvorn_advanced_row_position(double t, int k, double ramp) {
  if (ramp <= 0) return {0.0, false};
  // Row k owns two ramps after an initial idle ramp: ramp 2 and t = 7 give trunc(5 / 4) = 1,
  // offset 1, so row 1 is half raised. During the idle ramp the quotient truncates to zero, so row
  // 0 matches with a negative offset that clamps to 0.
  const double moving = std::trunc((t - ramp) / (2 * ramp));
  if (moving != static_cast<double>(k)) return {0.0, false};
  const double offset = t - ramp - 2 * moving * ramp;
  if (offset < ramp) return clamped(offset / ramp, true);
  return clamped((2 * ramp - offset) / ramp, false);
}

const char* kalvorn_row_label(const KalvornRowPosition& position) {
  if (position.raised <= 0) return "LOWERED";
  if (position.raised >= 1) return "RAISED";
  return position.raising ? "RAISING" : "LOWERING";
}

}  // namespace Gui
