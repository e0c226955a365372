// Periph notifications to the data processing thread.
#include "comm/periph/periph_notification.h"

#include "comm/link/dc_post.h"
#include "comm/record_writer.h"
#include "packets/data_comm_packets.h"

namespace Comm {

std::array<uint8_t, kNotificationBodySize> periph_notification_body(int64_t time_us, int index, int code, int value) {
  std::array<uint8_t, kNotificationBodySize> body{};
  RecordWriter(body)
      .u32(0, static_cast<uint32_t>(ThreadComm::DC_PACKET_TYPE_NOTIFICATION))
      .u64(8, static_cast<uint64_t>(time_us))
      .u32(16, static_cast<uint32_t>(index))
      .u32(20, static_cast<uint32_t>(code))
      .u32(24, static_cast<uint32_t>(value));
  return body;
}

bool post_periph_notification(DcPoster& poster, ClockSource& clock, int index, int code, int value) {
  const auto body = periph_notification_body(clock.monotonic_us(), index, code, value);
  return poster.post(body);
}

}  // namespace Comm
