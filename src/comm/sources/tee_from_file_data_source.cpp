// The scripted replay.
#include "comm/sources/tee_from_file_data_source.h"

#include <algorithm>

#include "comm/sources/replay_script.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {

TeeFromFileDataSource::TeeFromFileDataSource(DataSource& inner, const std::string& file_name, ClockSource& clock,
                                             uint32_t record_type)
    : inner_(inner), clock_(clock), start_us_(clock.wall_us()) {
  for (const PacketTraceRecord& record : load_replay_script(file_name, record_type, clock)) {
    RecordQueue& queue = record.direction == PACKET_TRACE_DIRECTION_READ ? reads_ : writes_;
    queue.push({record, next_sequence_++});
  }
}

int TeeFromFileDataSource::read(std::span<uint8_t> buffer) {
  const int64_t now = clock_.wall_us();
  Queued due;
  if (!take_due(reads_, now, due)) return inner_.read(buffer);
  if (opt::d_tee != 0) {
    debug_printf(DLOG_TS "TeeFromFileDataSource::read %.6f teeing up %s\n", now, seconds_since_start(now),
                 packet_trace_text(due.record, static_cast<uint64_t>(start_us_)).c_str());
  }
  const std::span<const uint8_t> bytes = due.record.bytes();
  const std::size_t count = std::min(bytes.size(), buffer.size());
  std::copy_n(bytes.begin(), count, buffer.begin());
  if (reschedule(due.record, now)) {
    if (opt::d_tee != 0) {
      debug_printf(DLOG_TS "TeeFromFileDataSource::read %.6f queueing  %s\n", now, seconds_since_start(now),
                   packet_trace_text(due.record, static_cast<uint64_t>(start_us_)).c_str());
    }
    due.sequence = next_sequence_++;
    reads_.push(due);
  }
  return static_cast<int>(count);
}

int TeeFromFileDataSource::write(std::span<const uint8_t> bytes) {
  const int64_t now = clock_.wall_us();
  Queued due;
  if (take_due(writes_, now, due)) {
    if (opt::d_tee != 0) {
      debug_printf(DLOG_TS "TeeFromFileDataSource::write - at %.6f teeing write %s\n", now, seconds_since_start(now),
                   packet_trace_text(due.record, static_cast<uint64_t>(start_us_)).c_str());
    }
    inner_.write(due.record.bytes());
    if (reschedule(due.record, now)) {
      due.sequence = next_sequence_++;
      writes_.push(due);
    }
  }
  return inner_.write(bytes);
}

bool TeeFromFileDataSource::take_due(RecordQueue& queue, int64_t now, Queued& due) {
  if (queue.empty() || static_cast<int64_t>(queue.top().record.timestamp_us) > now) return false;
  due = queue.top();
  queue.pop();
  return true;
}

bool TeeFromFileDataSource::reschedule(PacketTraceRecord& record, int64_t now) {
  if (record.period_us <= 0 || record.limit == 1) return false;
  const int64_t since = now - static_cast<int64_t>(record.timestamp_us);
  record.timestamp_us = static_cast<uint64_t>(now + record.period_us - since % record.period_us);
  if (record.limit > 1) --record.limit;
  return true;
}

double TeeFromFileDataSource::seconds_since_start(int64_t now) const {
  return static_cast<double>(now - start_us_) / 1e6;
}

}  // namespace Comm
