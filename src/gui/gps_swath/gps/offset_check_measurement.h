// The measurement of the GPS offset check: from the positions taken at the
// flags (A), on the way back (B) and at the flags again (C), the distance
// of A from the line BC (twice the lateral offset) and along it (twice the
// antenna-to-seed-exit distance), written to the debug log.
#pragma once

#include "geo/map_point.h"

namespace Gui {

struct OffsetCheckMeasurement {
  double lateral_in = 0;  // half the height of A over BC, in inches
  double along_in = 0;    // half the distance along the track, in inches
};

OffsetCheckMeasurement measure_offset_check(const veltrin::mapping::LatLon& a, const veltrin::mapping::LatLon& b,
                                            const veltrin::mapping::LatLon& c);

}  // namespace Gui
