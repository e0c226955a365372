// The downforce status data set: each planter row's two down-force event
// status nibbles. It reports the table to the data processing thread after
// every processed sequence and when a row falls silent for 4 s.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_table_processor.h"

namespace Comm {

// "PGN_SRM_KvEventStatus": two 4-bit statuses in byte 1.
struct SRM_KvEventStatus : FixedRecord<2> {};
inline uint8_t down_force_first_status(const SRM_KvEventStatus& record) { return record.bytes[1] & 0x0F; }
inline uint8_t down_force_second_status(const SRM_KvEventStatus& record) { return record.bytes[1] >> 4; }

class SrmDownForceStatusProcessor;

class DownForceStatusDataSet final : public RowTableSet<SrmDownForceStatusProcessor, DownForceStatusDataSet> {
 public:
  DownForceStatusDataSet(DataSetRegistry& registry, SrmDownForceStatusProcessor& processor)
      : RowTableSet(registry, processor) {}

  void on_kv_event_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(event_status, max_row, time_usec, row, message);
  }

  std::array<DataMemberRow<SRM_KvEventStatus, 1>, kDataSetRows> event_status;
};

class SrmDownForceStatusProcessor final : public RowTableProcessor<DownForceStatusDataSet> {
 public:
  SrmDownForceStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  void process(DownForceStatusDataSet& set);
  void tick(int64_t now_usec);
  // Zeroes both statuses of every row and forgets the window.
  void reset();
  // Posts the table and writes its debug-log line.
  void report(int64_t now_usec);

 private:
  void clear_row(std::size_t r);

  std::array<uint8_t, kDataSetRows> first_status_{};
  std::array<uint8_t, kDataSetRows> second_status_{};
};

}  // namespace Comm
