// The insecticide data set: each planter row's newest insecticide status
// (product status and applied rate). It publishes an InsecticideData event
// per processed sequence while data events are on, and reports the status
// table to the data processing thread when a row's status changes, when a
// row falls silent for 2 s, and periodically.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_table_processor.h"

namespace Comm {

// "PGN_SRM_DU_InsecticideStatus", of which the set keeps the first bytes.
struct SRM_DU_InsecticideStatus : FixedRecord<4> {};
inline uint8_t insecticide_product_status(const SRM_DU_InsecticideStatus& record) { return record.bytes[1] & 0x0F; }
// Pounds per acre x 100.
inline uint16_t insecticide_actual_rate(const SRM_DU_InsecticideStatus& record) { return record.view().word16(2); }

class SrmInsecticideProcessor;

class InsecticideDataSet final : public RowTableSet<SrmInsecticideProcessor, InsecticideDataSet> {
 public:
  InsecticideDataSet(DataSetRegistry& registry, SrmInsecticideProcessor& processor)
      : RowTableSet(registry, processor) {}

  void on_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(status, max_row, time_usec, row, message);
  }

  std::array<DataMemberRow<SRM_DU_InsecticideStatus, 2>, kDataSetRows> status;
};

class SrmInsecticideProcessor final : public RowTableProcessor<InsecticideDataSet> {
 public:
  SrmInsecticideProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  void process(InsecticideDataSet& set);
  // log_periodically: insecticide messages were heard on the planter.
  void tick(int64_t now_usec, bool log_periodically);
  // Zeroes every row's status and forgets the window; silence is kept.
  void reset();

 private:
  void publish_event(const InsecticideDataSet& set) const;
  void log_status(int64_t time_usec);

  std::array<SRM_DU_InsecticideStatus, kDataSetRows> latest_status_{};
  int64_t last_status_log_ = 0;
};

}  // namespace Comm
