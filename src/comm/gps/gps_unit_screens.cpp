// What the GPS unit gives the GPS screens and the technician: the
// statistics report, the one-second snapshot and the raw log.
#include <string>

#include "comm/gps/gps_unit.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {

namespace {

constexpr int64_t kSnapshotLengthUs = 1'000'000;
constexpr int64_t kReportPeriodUs = 4'000'000;

}  // namespace

void Gps::begin_snapshot() {
  snapshot_start_ = clock_.monotonic_us();
  snapshot_length_ = kSnapshotLengthUs;
}

void Gps::serve_snapshot(std::string_view sentence, int64_t now) {
  if (snapshot_length_ <= 0) return;
  if (now - snapshot_start_ <= snapshot_length_) {
    output_.post_dc_packet(make_dc_raw_gps_body(now, sentence, false));
    return;
  }
  debug_printf(DLOG_TS "Disabling GPS snapshot\n", get_current_time_us());
  snapshot_length_ = 0;
  output_.post_dc_packet(make_dc_raw_gps_body(now, {}, true));
}

void Gps::post_report(int64_t now) {
  if (now - last_report_ <= kReportPeriodUs) return;
  output_.post_dc_packet(make_dc_gps_comm_stats_body(now, line_stats_.utilisation(), rates_.rates()));
  last_report_ = now;
}

void Gps::start_raw_log(const std::string& folder) {
  raw_log_.reset();
  const std::string path = folder + "/gps_unit_" + std::to_string(unit_) + ".log";
  debug_printf(DLOG_TS "Logging GPS data to %s\n", get_current_time_us(), path.c_str());
  raw_log_ = ThreadComm::logging_in_open(path, 0);
}

void Gps::stop_raw_log() { raw_log_.reset(); }

}  // namespace Comm
