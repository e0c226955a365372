// The packets that carry a fix.
#include "comm/gps/gps_fix.h"

#include <cstring>

#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"

namespace Comm {

PlanterControlGpsPacket make_planter_control_gps_packet(int64_t now_us, const GpsFix& fix) {
  PlanterControlGpsPacket packet{};
  packet.type = PLANTER_CONTROL_IN_GPS_DATA;
  // A clock of 12'345'678 µs is split into 12 s and 345'678 µs.
  packet.seconds = static_cast<int32_t>(now_us / 1'000'000);
  packet.microseconds = static_cast<int32_t>(now_us % 1'000'000);
  packet.fix = fix;
  return packet;
}

std::array<uint8_t, kDcGpsDataBodySize> make_dc_gps_data_body(int64_t now_us, const GpsFix& fix) {
  std::array<uint8_t, kDcGpsDataBodySize> body{};
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_GPS_DATA, now_us);
  // The body size allows 16 bytes for the header, so DcBodyHeader must not grow beyond that or
  // this copy would run past the array. The fix travels in its memory layout, padding included.
  std::memcpy(body.data() + sizeof(ThreadComm::DcBodyHeader), &fix, sizeof fix);
  return body;
}

}  // namespace Comm
