/*
 * Treats the three positions as a triangle and works from its side lengths alone: Heron's formula
 * gives the area, the area gives the height of A over BC, and Pythagoras gives the distance along
 * BC. Each step is logged as it is reached.
 */
#include "gui/gps_swath/gps/offset_check_measurement.h"

#include <algorithm>
#include <cmath>

#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

using veltrin::mapping::LatLon;

// Feet of the whole offset, seen once on each side, to inches of the half.
constexpr double kHalfInchesPerFoot = 6.0;

double line_ft(const LatLon& from, const LatLon& to) {
  double east = 0;
  double north = 0;
  from.offset_ft(to, &east, &north);
  return std::hypot(east, north);
}

}  // namespace

OffsetCheckMeasurement measure_offset_check(const LatLon& a, const LatLon& b, const LatLon& c) {
  debug_printf(DLOG_TS "Offset Check: Point A (%.016lf, %.016lf)\n", get_current_time_us(), a.latitude, a.longitude);
  debug_printf(DLOG_TS "Offset Check: Point B (%.016lf, %.016lf)\n", get_current_time_us(), b.latitude, b.longitude);
  debug_printf(DLOG_TS "Offset Check: Point C (%.016lf, %.016lf)\n", get_current_time_us(), c.latitude, c.longitude);
  const double ab = line_ft(a, b);
  const double bc = line_ft(b, c);
  const double ca = line_ft(c, a);
  debug_printf(DLOG_TS "Offset Check: Line AB (%.08lf)\n", get_current_time_us(), ab);
  debug_printf(DLOG_TS "Offset Check: Line BC (%.08lf)\n", get_current_time_us(), bc);
  debug_printf(DLOG_TS "Offset Check: Line CA (%.08lf)\n", get_current_time_us(), ca);
  const double s = (ab + bc + ca) / 2;
  // With AB 15, BC 14 and CA 13 ft, s is 21 and q is 7056, so the area is 84, ZA 12 and ZC 5 ft.
  // That yields 72 in lateral and 30 in along.
  const double q = s * (s - ab) * (s - bc) * (s - ca);
  OffsetCheckMeasurement measured;
  // Points in one line give q near 0, and rounding can push it below; the negated test also
  // catches NaN. B equal to C ends here too, so the division by bc below does not meet a zero. The
  // lateral offset keeps its default of 0.
  if (!(q > 0)) {
    debug_printf(DLOG_TS "Offset Check: Height ZA is approximately 0\n", get_current_time_us());
    debug_printf(DLOG_TS "Offset Check: Offset Sum ZC (%.08lf)\n", get_current_time_us(), ca);
    measured.along_in = kHalfInchesPerFoot * ca;
    return measured;
  }
  const double area = std::sqrt(q);
  debug_printf(DLOG_TS "Offset Check: Area (%.08lf)\n", get_current_time_us(), area);
  const double za = 2 * area / bc;
  debug_printf(DLOG_TS "Offset Check: Height ZA (%.08lf)\n", get_current_time_us(), za);
  // Rounding can leave CA a hair shorter than ZA.
  const double zc = std::sqrt(std::max(0.0, ca * ca - za * za));
  debug_printf(DLOG_TS "Offset Check: Offset Sum ZC (%.08lf)\n", get_current_time_us(), zc);
  measured.lateral_in = kHalfInchesPerFoot * za;
  measured.along_in = kHalfInchesPerFoot * zc;
  return measured;
}

}  // namespace Gui
