// The scripted replay: a source that injects the packets of a script file
// (see replay_script.h) into the reads and writes of the link at their
// times. A read returns the earliest due read record's bytes (cut to the
// buffer) instead of the inner source's; a write first sends the earliest
// due write record to the inner source, then the caller's bytes. A periodic
// record comes back at the first point of its grid (its time plus whole
// periods) after now, until its limit is used up. Times are microseconds of
// the clock's wall time. Only the command-line option makes one.
#pragma once

#include <cstdint>
#include <queue>
#include <span>
#include <string>
#include <vector>

#include "comm/sources/data_source.h"
#include "comm/sources/packet_trace.h"

class ClockSource;

namespace Comm {

class TeeFromFileDataSource final : public DataSource {
 public:
  // Loads the script file_name now; its records get record_type. The inner
  // source and the clock are not owned and must outlive this one.
  TeeFromFileDataSource(DataSource& inner, const std::string& file_name, ClockSource& clock,
                        uint32_t record_type = PACKET_TRACE_TYPE_INCAB);

  int read(std::span<uint8_t> buffer) override;
  int write(std::span<const uint8_t> bytes) override;

 private:
  struct Queued {
    PacketTraceRecord record;
    // Order of queueing: records of one time leave first in, first out.
    std::size_t sequence = 0;
  };
  struct LaterFirst {
    bool operator()(const Queued& a, const Queued& b) const {
      if (a.record.timestamp_us != b.record.timestamp_us) return a.record.timestamp_us > b.record.timestamp_us;
      return a.sequence > b.sequence;
    }
  };
  using RecordQueue = std::priority_queue<Queued, std::vector<Queued>, LaterFirst>;

  // The earliest record, taken off the queue, when it is due at now.
  static bool take_due(RecordQueue& queue, int64_t now, Queued& due);
  // Moves a periodic record on to the first point of its grid after now
  // and counts down its limit; false when the record is used up.
  static bool reschedule(PacketTraceRecord& record, int64_t now);
  double seconds_since_start(int64_t now) const;

  DataSource& inner_;
  ClockSource& clock_;
  int64_t start_us_;
  std::size_t next_sequence_ = 0;
  RecordQueue reads_;
  RecordQueue writes_;
};

}  // namespace Comm
