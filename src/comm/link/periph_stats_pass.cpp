#include "comm/link/periph_stats_pass.h"

#include <algorithm>
#include <array>

#include "comm/record_writer.h"
#include "debuglog/debug_log.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr std::size_t kStatsCountOffset = 16;
constexpr std::size_t kStatsRecordsOffset = 20;
constexpr std::size_t kBusWithoutRs485Counters = 2;

// Header, count at 16 and the records from 20 into a zeroed body of size bytes.
template <std::size_t Size>
void post_stats_packet(DcPoster& poster, int32_t type, int64_t time_us, int count, std::span<const uint8_t> records) {
  std::array<uint8_t, Size> body{};
  ThreadComm::write_dc_header(body, type, time_us);
  RecordWriter(body).u32(kStatsCountOffset, static_cast<uint32_t>(count));
  std::copy(records.begin(), records.end(), body.begin() + kStatsRecordsOffset);
  poster.post(body);
}

void log_periph_line(std::span<const uint8_t> record) {
  const BasicPeriphRecord fields = read_basic_record(record);
  debug_printf(DLOG_TS "Periph %s stats:  %s  type %u  index %u  bus %u  active %u  resets %u  update %u%%\n",
               get_current_time_us(), periph_type_name(fields.type), periph_stats_state_name(fields.state),
               static_cast<unsigned>(fields.type), static_cast<unsigned>(fields.index),
               static_cast<unsigned>(fields.bus), fields.active ? 1U : 0U, static_cast<unsigned>(fields.reset_count),
               static_cast<unsigned>(fields.update_percent));
}

}  // namespace

void post_periph_stats(const PeriphStats& stats, DcPoster& poster, int64_t time_us) {
  if (stats.rs485_count() != 0) {
    post_stats_packet<ThreadComm::kDcRs485PeriphStatsBodySize>(poster, ThreadComm::DC_PACKET_TYPE_RS485_PERIPH_STATS,
                                                               time_us, stats.rs485_count(), stats.rs485_records());
  }
  const std::span<const uint8_t> basic = stats.basic_records();
  for (int first = 0; first < stats.basic_count(); first += kBasicRecordsPerPacket) {
    const int count = std::min(kBasicRecordsPerPacket, stats.basic_count() - first);
    post_stats_packet<ThreadComm::kDcBasicPeriphStatsBodySize>(
        poster, ThreadComm::DC_PACKET_TYPE_BASIC_PERIPH_STATS, time_us, count,
        basic.subspan(static_cast<std::size_t>(first) * kBasicPeriphRecordSize,
                      static_cast<std::size_t>(count) * kBasicPeriphRecordSize));
  }
}

void log_periph_stats(std::span<const uint8_t> basic_records, std::span<const uint8_t> rs485_records) {
  if (basic_records.size() / kBasicPeriphRecordSize > static_cast<std::size_t>(PeriphStats::kMaxBasicRecords)) {
    debug_printf(DLOG_TS "ERROR, bounds error with periph_stats\n", get_current_time_us());
    return;
  }
  debug_printf(DLOG_TS "-- Periph Stats --\n", get_current_time_us());
  for (std::size_t at = 0; at + kBasicPeriphRecordSize <= basic_records.size(); at += kBasicPeriphRecordSize) {
    log_periph_line(basic_records.subspan(at, kBasicPeriphRecordSize));
  }
  for (std::size_t at = 0; at + kRs485PeriphRecordSize <= rs485_records.size(); at += kRs485PeriphRecordSize) {
    const auto record = rs485_records.subspan(at, kRs485PeriphRecordSize);
    log_periph_line(record);
    if (static_cast<std::size_t>(read_basic_record(record).bus) == kBusWithoutRs485Counters) continue;
    const Rs485PeriphCounters counters = read_rs485_counters(record);
    debug_printf(DLOG_TS " RS485 stats:  tx %u  rx %u  error %u  multislot %u  noresponse %u\n", get_current_time_us(),
                 counters.tx, counters.rx, counters.error, counters.multislot, counters.noresponse);
  }
}

}  // namespace Comm
