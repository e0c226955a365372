// The lift state's publications posted to the thread inboxes.
#include "dataproc/lift/lift_outputs.h"

#include <cstring>

#include "packets/comm_in_srm_packets.h"
#include "packets/dc_status_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

// The packet is copied into a body from the inbox allocator, so the caller's packet may go out of
// scope once this returns.
void PostingLiftOutputs::post_lift_data(const ThreadComm::DcPlanterLiftPacket& packet) {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

void PostingLiftOutputs::post_planter_height(uint8_t flags) {
  auto* command = new ThreadComm::comm_in_srm_lnm_planter_height();
  command->flags = flags;
  ThreadComm::post_comm_in(command);
}

// Built on the first call, so a PlanterLiftState constructed during static initialisation can
// already use it.
LiftOutputs& posting_lift_outputs() {
  static PostingLiftOutputs outputs;
  return outputs;
}
