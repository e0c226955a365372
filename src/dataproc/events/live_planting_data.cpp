#include "dataproc/events/live_planting_data.h"

#include <climits>
#include <cstring>
#include <vector>

#include "LivePlantingData.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/send_data_event.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"

namespace {

constexpr int kLiveDataCounterA = 0;
constexpr int kLiveDataCounterB = 1;

veltrin::protobuf::LivePlantingData build_message(LiveDataSources& sources, int64_t message_time_us) {
  veltrin::protobuf::LivePlantingData message;
  message.set_monotonic_time_usec(static_cast<uint64_t>(message_time_us));
  sources.fill_live_planting_rows(message);
  const double field_acres = sources.field_summary_acres();
  const double acres_a = sources.counter_acres(kLiveDataCounterA);
  const double acres_b = sources.counter_acres(kLiveDataCounterB);
  if (field_acres > 0.0) message.mutable_acres()->set_field_acres(static_cast<float>(field_acres));
  if (acres_a > 0.0) message.mutable_acres()->set_acres_a(static_cast<float>(acres_a));
  if (acres_b > 0.0) message.mutable_acres()->set_acres_b(static_cast<float>(acres_b));
  if (sources.down_force_control_active()) message.mutable_down_force()->set_control_active(true);
  return message;
}

}  // namespace

void LivePlantingDataSender::send(bool forced, std::optional<int64_t> time_us, std::optional<int64_t> message_time_us) {
  const uint8_t status = sources_.gps_status();
  if (!status_known_) {
    gps_status_ = status;
    status_known_ = true;
  }
  const int64_t t1 = time_us.value_or(sources_.now_us());
  if (!forced && (status == gps_status_ || t1 < last_sent_us_ || t1 - last_sent_us_ <= kLivePlantingDataMinGapUs)) {
    return;
  }
  const int64_t t2 = message_time_us.value_or(t1);
  last_sent_us_ = t1;
  gps_status_ = status;
  if (sources_.live_data_suppressed()) return;

  const veltrin::protobuf::LivePlantingData message = build_message(sources_, t2);
  const std::size_t size = message.ByteSizeLong();
  if (size > INT_MAX) return;
  std::vector<uint8_t> body(sizeof(kLivePlantingDataSharingHeader) + size);
  std::memcpy(body.data(), &kLivePlantingDataSharingHeader, sizeof(kLivePlantingDataSharingHeader));
  uint8_t* const bytes = body.data() + sizeof(kLivePlantingDataSharingHeader);
  if (!message.SerializePartialToArray(bytes, static_cast<int>(size))) return;

  if (opt::d_field_map) {
    debug_printf(DLOG_TS "LivePlantingData: %" PRId64 " %u\n", get_current_time_us(), t2, static_cast<unsigned>(size));
    if (opt::d_dump) debug_printf(DLOG_TS "%s\n", get_current_time_us(), message.DebugString().c_str());
  }
  if (sources_.sharing_link_sending()) sources_.remote_display_send(body);
  const ByteBuffer payload(bytes, static_cast<uint32_t>(size));
  sources_.publish(
      std::make_shared<veltrin::mfi::event::SendDataEvent>(veltrin::companion::kLivePlantingDataId, payload));
}
