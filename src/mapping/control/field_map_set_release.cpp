/*
 * Sends planter control a request to drop one map and blocks the calling thread until the answer
 * arrives or the wait limit passes. The request carries its own reply queue, so answers to
 * different releases cannot be mixed up.
 */
#include "mapping/control/field_map_set_release.h"

#include <cinttypes>
#include <memory>

#include "debuglog/debug_log.h"
#include "mapping/control/field_map_set_services.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// The answer queue of one release: an answer that comes after the wait
// gave up is freed with the queue.
class ReleaseReply : public PooledInbox {
 public:
  ReleaseReply() = default;
  ReleaseReply(const ReleaseReply&) = delete;
  ReleaseReply& operator=(const ReleaseReply&) = delete;
  ~ReleaseReply() {
    while (void* answer = pop()) release_packet(answer);
  }
};

}  // namespace

bool release_planter_map(FieldMapSetServices& services, int32_t kind) {
  // Shared with the packet, so the queue outlives this function when the wait times out and a late
  // answer still has somewhere to go.
  std::shared_ptr<PooledInbox> reply = std::make_shared<ReleaseReply>();
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlResetMapPacket)))
      PlanterControlResetMapPacket{PLANTER_CONTROL_IN_RESET_MAP, kind, reply};
  services.post_planter_control(packet);
  void* answer = reply->pop_wait(services.release_wait_limit_ms());
  if (answer == nullptr) {
    debug_printf(DLOG_TS "Map release not answered (map %d)\n", get_current_time_us(), kind);
    return false;
  }
  // The answer's content is not looked at: its arrival is the confirmation, and this side must
  // free it.
  release_packet(answer);
  return true;
}

}  // namespace veltrin::mapping
