/*
 * Sends one on or off request as three independent packets, one for each receiving thread. If an
 * allocation for the second or third returns null, that packet is skipped and the others are still
 * posted.
 */
#include "dataproc/gps_monitor/gps_logging_command.h"

#include <cstdint>
#include <cstring>

#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

void comm_in_enable_gps_logging_send(int on) {
  const bool enable = on == 1;
  ThreadComm::post_comm_in(new ThreadComm::CommInPacket(enable ? ThreadComm::COMM_IN_ENABLE_GPS_LOGGING
                                                               : ThreadComm::COMM_IN_DISABLE_GPS_LOGGING));

  const int32_t control_type = enable ? PLANTER_CONTROL_IN_ENABLE_GPS_LOGGING : PLANTER_CONTROL_IN_DISABLE_GPS_LOGGING;
  // The message is nothing but its 32-bit type, copied bytewise into the raw storage the allocator
  // returns.
  if (void* control = ThreadComm::planter_control_in_alloc(sizeof control_type)) {
    std::memcpy(control, &control_type, sizeof control_type);
    ThreadComm::planter_control_in_post(control);
  }

  // This packet is a bare header, stamped with the monotonic time of the request.
  const ThreadComm::DcBodyHeader own{
      enable ? ThreadComm::DC_PACKET_TYPE_ENABLE_GPS_LOGGING : ThreadComm::DC_PACKET_TYPE_DISABLE_GPS_LOGGING, 0,
      get_monotonic_time_us()};
  if (void* packet = ThreadComm::alloc_data_comm_packet_body(sizeof own)) {
    std::memcpy(packet, &own, sizeof own);
    ThreadComm::post_data_comm_packet(packet, sizeof own);
  }
}
