// Posting a unit's fixes and new-field requests to the inboxes.
#include "comm/gps/gps_output.h"

#include <memory>

#include "comm/link/dc_post.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Comm {

void InboxGpsOutput::post_fix(int unit, int64_t now_us, const GpsFix& fix) {
  // The inbox hands out untyped storage, so the packet has to be constructed in it before it is
  // posted; the other order would hand over storage that holds no packet yet.
  void* packet = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlGpsPacket));
  std::construct_at(static_cast<PlanterControlGpsPacket*>(packet), make_planter_control_gps_packet(now_us, fix));
  ThreadComm::planter_control_in_post(packet);
  // Built from the same now_us and fix as the planter control packet, so both threads see one time
  // stamp for a fix.
  if (unit == 0) dc_poster().post(make_dc_gps_data_body(now_us, fix));
}

void InboxGpsOutput::request_new_field(const std::string& name) {
  void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcNewFieldPacket));
  std::construct_at(static_cast<DataProcNewFieldPacket*>(packet),
                    DataProcNewFieldPacket{PROC_CMD_CREATE_FIELD, name, 1, {}, 1, {}});
  ThreadComm::data_proc_in_post(packet);
}

void InboxGpsOutput::post_dc_packet(std::span<const uint8_t> body) { dc_poster().post(body); }

}  // namespace Comm
