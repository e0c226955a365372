/*
 * Compares gaps between points of each snapshot with the gaps remembered from earlier ones, and
 * shifts points when a gap is one pixel off. The outline is handled first and the reference
 * second, so the reference step sees point 3 as the outline step left it. The lock flags and gaps
 * carry over between calls, so snapshots must be passed in order.
 */
#include "mapping/view/overlay_steadier.h"

#include <algorithm>
#include <limits>

#include "mapping/drawing/map_position_overlay.h"
#include "packets/gui_map_packets.h"

namespace veltrin::mapping {
namespace {

// The correction of a measured gap against the remembered one.
int64_t gap_step(int64_t measured, int64_t& remembered, bool locked) {
  // With 10 remembered and the lock on, a measured 11 returns -1 and 10 stays remembered, while a
  // measured 12 returns 0 and replaces it. Without the lock the measured gap is stored.
  const int64_t difference = measured - remembered;
  if (locked && (difference == 1 || difference == -1)) return -difference;
  remembered = measured;
  return 0;
}

// The sum is formed in 64 bits and clamped, so a coordinate near the end of its range cannot wrap.
void shift(int32_t& coordinate, int64_t by) {
  coordinate = static_cast<int32_t>(std::clamp<int64_t>(int64_t{coordinate} + by, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

}  // namespace

void OverlaySteadier::steady(GuiMapView& block) {
  const auto p = [&block](int k) -> OutputPoint& { return snapshot_point(block, k); };
  const bool outline_was_locked = locked_outline_;
  if (p(4).x == p(6).x) {
    shift(p(3).x, gap_step(int64_t{p(4).x} - p(3).x, outline_gap_1_, outline_was_locked));
    const int64_t second = gap_step(int64_t{p(5).x} - p(8).x, outline_gap_2_, outline_was_locked);
    for (int k : {7, 5, 9}) shift(p(k).x, second);
    locked_outline_ = true;
  } else if (p(4).y == p(6).y) {
    shift(p(3).y, gap_step(int64_t{p(4).y} - p(3).y, outline_gap_1_, outline_was_locked));
    const int64_t second = gap_step(int64_t{p(5).y} - p(8).y, outline_gap_2_, outline_was_locked);
    for (int k : {7, 8, 9}) shift(p(k).y, second);
    locked_outline_ = true;
  } else {
    // Clearing the lock makes the next aligned snapshot record its gaps afresh instead of being
    // compared with old ones.
    locked_outline_ = false;
  }

  if (p(3).y == p(1).y) {
    shift(p(1).x, gap_step(int64_t{p(3).x} - p(1).x, reference_gap_, locked_reference_));
    locked_reference_ = true;
  } else if (p(3).x == p(1).x) {
    shift(p(1).y, gap_step(int64_t{p(3).y} - p(1).y, reference_gap_, locked_reference_));
    locked_reference_ = true;
  } else {
    locked_reference_ = false;
  }
}

}  // namespace veltrin::mapping
