/*
 * Handles the event by writing a debug line with the current time, provided either the mapping or
 * the detailed log option is on.
 */
#include "gui/dashboard/planting_outside_map.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The operator's Yes: the mapping control thread deletes the coverage now.
void delete_swath_now() {
  auto* packet = static_cast<MappingControlValuePacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
  *packet = {MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 0};
  // Posted last, with both fields set, because the mapping control thread may read the packet from
  // here on.
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace

void PlantingOutsideMap::handle_event(int32_t distance_ft) {
  if (opt::d_mapping != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PlantingOutsideMap::handle_event\n", get_current_time_us());
  }
  static_cast<void>(distance_ft);
  static_cast<void>(&delete_swath_now);
}
