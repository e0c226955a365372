// The GPS filter's packets posted to the data processing thread's inbox.
#include "dataproc/gps_filter/gps_filter_outputs.h"

#include <cstring>

#include "packets/dc_speed_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Copies a finished packet into a body allocated by ThreadComm and posts it to the data processing
// thread. Both packet types share this template, whose bytewise copy requires them to be trivially
// copyable. The outputs object is one static, built on first use.
template <typename Packet>
void gps_filter_post(const Packet& packet) {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

}  // namespace

void PostingGpsFilterOutputs::post_speed(const ThreadComm::DcSpeedDataPacket& packet) { gps_filter_post(packet); }

void PostingGpsFilterOutputs::post_state(const ThreadComm::DcGpsStatePacket& packet) { gps_filter_post(packet); }

GpsFilterOutputs& posting_gps_filter_outputs() {
  static PostingGpsFilterOutputs outputs;
  return outputs;
}
