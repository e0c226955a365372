// The GPS filter on any sequence of fix records. Input: eight argument
// bytes (correction mode and level, spacing quality, auto-load, alternate
// speed selector, correction hold, electric drives, radar speed), then
// 64-byte fix records, each followed by the filter's validity questions and
// the control-delay check at the fix time. The queue never holds more than
// 60 readings, the status stays 0 to 8, and nothing is read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/timed_sample_window.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_speed_packets.h"

namespace {

constexpr std::size_t kGpsFuzzArguments = 8;

class GpsFuzzOutputs final : public GpsFilterOutputs {
 public:
  void post_speed(const ThreadComm::DcSpeedDataPacket& packet) override {
    if (packet.header.type != ThreadComm::DC_PACKET_TYPE_SPEED_DATA || packet.gps_status > 8) __builtin_trap();
  }
  void post_state(const ThreadComm::DcGpsStatePacket& packet) override {
    if (packet.header.type != ThreadComm::DC_PACKET_TYPE_GPS_STATE || packet.gps_status > 8) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < kGpsFuzzArguments) return 0;
  const uint8_t* arguments = data;
  const int mode = arguments[0] % 3;
  const int level = arguments[1] & 1;
  const int spacing_quality = arguments[2] % 4;
  const int autoload = arguments[3] & 1;
  const int selector = arguments[4] % 3;
  const int hold = arguments[5] & 1;
  const int electric = arguments[6] & 1;
  const float radar_mph = static_cast<float>(arguments[7]) / 10.0f;

  static const veltrin::config::PlanterConfig config;
  GpsFuzzOutputs out;
  GpsFilter filter;
  TimedSampleWindow radar_history;
  int64_t thread_clock_us = 1'000'000;
  for (std::size_t at = kGpsFuzzArguments; at + sizeof(Comm::GpsFix) <= size; at += sizeof(Comm::GpsFix)) {
    Comm::GpsFix fix;
    std::memcpy(&fix, data + at, sizeof fix);
    thread_clock_us += 100'000;
    radar_history.push(thread_clock_us, radar_mph);
    filter.process_reading(fix, mode, level, spacing_quality, config, autoload, selector, radar_mph, thread_clock_us,
                           radar_mph, thread_clock_us, radar_history, hold, electric, out);
    filter.is_valid(fix.position_time, 0, autoload);
    filter.is_valid(fix.position_time, 1, autoload);
    filter.check_control_delay(fix.position_time);
    if (filter.readings->size() > GpsFilter::kMaxReadings || filter.status < 0 || filter.status > 8) __builtin_trap();
  }
  fuzz::drain_debug_log();
  return 0;
}
