// The GPS receiver of a replayed field: each location record becomes a GGA
// and an RMC sentence, released in order once their due time has passed,
// so the GPS unit that reads this source sees the recorded drive at its
// recorded pace.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace veltrin::protobuf {
class SystemLocationData;
}

namespace Comm {

// The GGA and RMC sentences of a record, each "$...*hh\r\n"; none for a
// record whose GPS time lies outside the times a fix can have
// (kGpsFixTimeLimitUs).
struct GpsSimSentences {
  std::string gga;
  std::string rmc;
};
std::optional<GpsSimSentences> gps_sim_sentences(const veltrin::protobuf::SystemLocationData& record);

class GpsSimDataSource final : public DataSource {
 public:
  explicit GpsSimDataSource(ClockSource& clock = system_clock_source());

  // Queues the record's two sentences, due at its monotonic time + offset_us.
  // A record without sentences is left out, and the debug log says so once
  // for each run of such records.
  void add_location(const veltrin::protobuf::SystemLocationData& record, int64_t offset_us);
  // The replay has no more records: once the queue is empty, one read reports the end.
  void mark_end_of_data() { end_of_data_ = true; }
  // The replay was closed: the sentences it queued ahead of their time are dropped.
  void discard_queued() {
    queue_.clear();
    end_of_data_ = false;
    leaving_out_ = false;
  }

  // One due sentence (cut to the buffer, the rest lost); 0 when none is due;
  // -1 once when the queue ran empty after the end of the data.
  int read(std::span<uint8_t> buffer) override;
  // Nothing is sent anywhere.
  int write(std::span<const uint8_t> /*bytes*/) override { return 0; }

 private:
  struct TimedSentence {
    int64_t due_us;
    std::string text;
  };
  ClockSource& clock_;
  std::deque<TimedSentence> queue_;
  bool end_of_data_ = false;
  bool leaving_out_ = false;  // the last record added had no sentences
};

}  // namespace Comm
