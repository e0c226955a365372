/*
 * Measures how busy a GPS line is over a sliding window of received chunks and serialises the
 * packets that report on it. Each chunk updates a running byte sum, old chunks are taken off it,
 * and the percentage is worked out afresh from what remains. The packet builders keep no state:
 * they take the percentage, rates or text from their caller and write them behind a common header.
 */
#include "comm/gps/gps_line_stats.h"

#include <cstring>

#include "comm/gps/gps_log.h"
#include "debuglog/debug_log.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kLoggedMeasurementPeriod = 10;

void put_int32(std::span<uint8_t> body, std::size_t offset, int32_t value) {
  std::memcpy(body.data() + offset, &value, sizeof value);
}

}  // namespace

void GpsLineStats::count_chunk(std::size_t length, int64_t now, int line_rate) {
  // Cleared first, so that an early return or an unknown rate reports 0 and not the previous
  // percentage.
  utilisation_ = 0;
  chunks_.push_back({now, length});
  byte_sum_ += static_cast<double>(length);
  // Each removal also leaves the sum, which keeps byte_sum_ equal to the total of the queued
  // chunks. The chunk just added has age 0 and stays.
  while (!chunks_.empty() && (chunks_.size() > kLineStatsMaxChunks || now - chunks_.front().time > kLineStatsWindowUs)) {
    byte_sum_ -= static_cast<double>(chunks_.front().length);
    chunks_.pop_front();
  }
  if (chunks_.size() < 2) return;
  const double span_s = static_cast<double>(chunks_.back().time - chunks_.front().time) / 1e6;
  const int bytes_per_second = line_rate / 10;
  if (span_s > 0 && bytes_per_second > 0) {
    // At 9600 bits per second the capacity is 960 bytes per second. Five chunks of 96 bytes, one
    // second apart, give 480 / 4 = 120 bytes per second, or 12.5, cut to 12 percent.
    utilisation_ = static_cast<int>(byte_sum_ / span_s * 100.0 / bytes_per_second);
  }
  // The counter comes first in the condition, so it advances even while logging is off.
  if (++measurements_ % kLoggedMeasurementPeriod == 0 && gps_log_on()) {
    debug_printf(DLOG_TS "GPS Comm Utilization = %i, Baud Rate = %i, Sum = %.3f\n", get_current_time_us(),
                 utilisation_, line_rate, byte_sum_);
  }
}

std::array<uint8_t, kDcGpsCommStatsBodySize> make_dc_gps_comm_stats_body(
    int64_t now_us, int utilisation, const std::array<uint8_t, kGpsSentenceKinds>& rates) {
  std::array<uint8_t, kDcGpsCommStatsBodySize> body{};
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_GPS_COMM_STATS, now_us);
  put_int32(body, sizeof(ThreadComm::DcBodyHeader), utilisation);
  std::memcpy(body.data() + sizeof(ThreadComm::DcBodyHeader) + 4, rates.data(), rates.size());
  return body;
}

std::vector<uint8_t> make_dc_raw_gps_body(int64_t now_us, std::string_view text, bool end) {
  std::vector<uint8_t> body(kDcRawGpsHeaderSize + text.size());
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA, now_us);
  put_int32(body, sizeof(ThreadComm::DcBodyHeader), static_cast<int32_t>(text.size()));
  put_int32(body, sizeof(ThreadComm::DcBodyHeader) + 4, end ? 1 : 0);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(body.data() + kDcRawGpsHeaderSize, text.data(), text.size());
  return body;
}

}  // namespace Comm
