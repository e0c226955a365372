/*
 * Picks the limits of one offset coordinate from a fixed table, keyed by the descriptor of the
 * field that holds the offset. A lookup scans the rows in order, compares descriptors by address,
 * and calls the matching row's builder for the axis. A mounting that matches no row falls through
 * to the shared range.
 */
#include "config/validation/offset_place_limits.h"

#include <array>

#include "config/limits/offset_limits.h"
#include "ct_generated/ct_descriptors.h"

namespace veltrin::config {

namespace {

// Holds functions rather than values, so descriptors are fetched and limits built during a lookup
// and not while the table is being initialised.
struct OffsetPlace {
  const CTField* (*mounting)();
  // Indexed by OffsetAxis, so the builders must stand in the order x, y, z.
  ValueLimits<float> (*axis_limits[3])();
};

template <class FD>
const CTField* offset_mounting() {
  return FD::instance();
}

// The second argument is pasted onto the builder names: gps gives
// PlanterConfig_CTOffset_x_limits_gps and its y and z counterparts.
#define ORV_OFFSET_PLACE(mounting, context)                                                   \
  OffsetPlace {                                                                               \
    &offset_mounting<mounting>, {                                                             \
      &PlanterConfig_CTOffset_x_limits_##context, &PlanterConfig_CTOffset_y_limits_##context, \
          &PlanterConfig_CTOffset_z_limits_##context                                          \
    }                                                                                         \
  }

const std::array kOffsetPlaces = {
    ORV_OFFSET_PLACE(PlanterConfig_CTTractor_pivot_offset_fd, tractor_pivot),
    ORV_OFFSET_PLACE(PlanterConfig_CTTractor_rear_axle_offset_fd, rear_axle),
    ORV_OFFSET_PLACE(PlanterConfig_CTTractor_gps_offset_fd, gps),
    ORV_OFFSET_PLACE(PlanterConfig_CTTractor_hitch_offset_fd, hitch),
    ORV_OFFSET_PLACE(PlanterConfig_CTTractor_record_boundary_offset_fd, boundary_recording),
    ORV_OFFSET_PLACE(PlanterConfig_CTPlanter_planter_offset_fd, planter),
    ORV_OFFSET_PLACE(PlanterConfig_CTPlanter_exit1_offset_fd, exit1),
    ORV_OFFSET_PLACE(PlanterConfig_CTPlanter_exit2_offset_fd, exit2),
    ORV_OFFSET_PLACE(PlanterConfig_CTSidedress_wheel_offset_fd, sidedress_wheel),
    ORV_OFFSET_PLACE(PlanterConfig_CTSidedress_exit_offset_fd, sidedress_exit),
};
#undef ORV_OFFSET_PLACE

}  // namespace

ValueLimits<float> offset_limits_at(const CTField* mounting, OffsetAxis axis) {
  for (const OffsetPlace& place : kOffsetPlaces) {
    if (place.mounting() == mounting) return place.axis_limits[static_cast<int>(axis)]();
  }
  // The axis plays no part here: x, y and z all get the same range.
  return PlanterConfig_CTOffset_limits("");
}

}  // namespace veltrin::config
