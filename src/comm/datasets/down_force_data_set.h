// The downforce data set: each planter row's down-force value from the
// row's second down-force monitor message. It reports the table to the
// data processing thread when a value changes, when a row falls silent for
// 2 s and, on a Kalvorn down-force system, on a refresh timer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_records.h"
#include "comm/datasets/row_table_processor.h"

namespace Comm {

// The down-force value of a monitor message: byte 1 x 60.
inline uint16_t down_force_value(const SRM_KvMonitor2& record) { return static_cast<uint16_t>(record.bytes[1] * 60); }

class SrmDownForceProcessor;

class DownForceDataSet final : public RowTableSet<SrmDownForceProcessor, DownForceDataSet> {
 public:
  DownForceDataSet(DataSetRegistry& registry, SrmDownForceProcessor& processor) : RowTableSet(registry, processor) {}

  void on_kv_monitor2(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(monitor, max_row, time_usec, row, message);
  }

  std::array<DataMemberRow<SRM_KvMonitor2, 2>, kDataSetRows> monitor;
};

class SrmDownForceProcessor final : public RowTableProcessor<DownForceDataSet> {
 public:
  SrmDownForceProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  void process(DownForceDataSet& set);
  void tick(int64_t now_usec);
  void configure(const veltrin::config::PlanterConfig& config);
  // Zeroes every value and forgets the window; silence is kept.
  void reset();
  // Posts the table and writes its debug-log line.
  void report(int64_t now_usec);

 private:
  std::array<uint16_t, kDataSetRows> value_{};
  bool kalvorn_system_ = false;
  int64_t last_report_time_ = 0;
};

}  // namespace Comm
