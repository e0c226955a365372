/*
 * Counts the rows of a fix that lie near a swath edge, turns the count into a hold and hands out a
 * packet only when the reported hold changes. The inner state follows the rows even while the
 * option is off, so switching it on reports a hold already in force at once.
 */
#include "dataproc/planter_control/boundary_hold.h"

#include <algorithm>

#include "dataproc/planter_location/planter_location_record.h"
#include "debuglog/debug_log.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "platform/clock.h"

bool BoundaryHold::update(const PlanterLocationRecord& record, bool enabled, int64_t now_us,
                          ThreadComm::DcBoundaryHoldPacket& out) {
  const int rows = std::clamp(record.planter_rows, 0, kPlanterLocationRows);
  int within = 0;
  for (int row = 0; row < rows; ++row) {
    if (record.rows[row].edge_distance_ft <= kEdgeDistanceFt) ++within;
  }
  const int hold = within >= kHoldRows ? 1 : 0;
  const float distance = hold != 0 ? kEdgeDistanceFt : 0.0f;
  if (enabled && (hold != hold_ || within != rows_within_ || distance != distance_ft_)) {
    debug_printf(DLOG_TS
                 " Boundary hold = %d, Distance to Hold After Event = %2.2f ft, Row Count within Boundary = %d\n",
                 get_current_time_us(), hold, static_cast<double>(distance), within);
  }
  hold_ = hold;
  rows_within_ = within;
  distance_ft_ = distance;

  const int reported = enabled ? hold : 0;
  // reported_ starts at -1, so the first call fills out even when the hold is 0.
  if (reported == reported_) return false;
  reported_ = reported;
  out = {};
  out.header.type = ThreadComm::DC_PACKET_TYPE_DOWN_FORCE_BOUNDARY_HOLD;
  out.header.time = now_us;
  out.hold = reported;
  return true;
}
