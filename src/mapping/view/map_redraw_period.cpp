/*
 * Picks the next redraw period from the current one and the load. Slowing down takes a higher load
 * than speeding up, so a load of 2.3 leaves fast at fast and medium at medium.
 */
#include "mapping/view/map_redraw_period.h"

namespace veltrin::mapping {

int64_t next_map_redraw_period_us(int64_t period_us, double load) {
  switch (period_us) {
    case kMapRedrawSlowUs:
      if (load < 2.2) return kMapRedrawFastUs;
      if (load < 3.2) return kMapRedrawMediumUs;
      return kMapRedrawSlowUs;
    case kMapRedrawMediumUs:
      if (load < 2.2) return kMapRedrawFastUs;
      if (load > 3.5) return kMapRedrawSlowUs;
      return kMapRedrawMediumUs;
    default:
      if (load > 3.5) return kMapRedrawSlowUs;
      if (load > 2.5) return kMapRedrawMediumUs;
      return kMapRedrawFastUs;
  }
}

}  // namespace veltrin::mapping
