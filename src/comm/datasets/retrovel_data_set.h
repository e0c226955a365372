// The row-unit strain sensor's data set. Per planter row the module sends
// a status message every second sequence (top and bottom strain, average
// tension, seed contact) and a supply-voltage message every tenth. The
// processor keeps each row's last values, posts the status and voltage
// tables to the data processing thread on change, when rows fall silent
// and on the refresh tick, and publishes one event per processed sequence.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/firmer_retrovel_messages.h"
#include "comm/datasets/row_table_processor.h"
#include "comm/datasets/scaled_fields.h"

namespace Comm {

class SrmRetrovelDataProcessor;

class RetrovelDataSet final : public DataSet<SrmRetrovelDataProcessor, RetrovelDataSet> {
 public:
  RetrovelDataSet(DataSetRegistry& registry, SrmRetrovelDataProcessor& processor) : DataSet(registry, processor) {}

  // The module's messages of a planter row received at time_usec. A
  // message shorter than its record or a row outside 0-53 is dropped.
  void on_diagnostic(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_status(int64_t time_usec, int row, std::span<const uint8_t> message);

  // The highest row offered a message, -1 for none.
  int max_row() const { return max_row_; }
  const DataMemberRow<SRM_DU_RetrovelDiagnostic, 1>& diagnostic(int row) const { return diagnostic_[row]; }
  const DataMemberRow<SRM_DU_RetrovelStatus, 5>& status(int row) const { return status_[row]; }

 private:
  // Raises max_row to row; false (the message is dropped) for a row
  // outside 0-53.
  bool take_row(int row);

  int max_row_ = -1;
  std::array<DataMemberRow<SRM_DU_RetrovelDiagnostic, 1>, kDataSetRows> diagnostic_;
  std::array<DataMemberRow<SRM_DU_RetrovelStatus, 5>, kDataSetRows> status_;
};

class SrmRetrovelDataProcessor final : public RowTableProcessor<RetrovelDataSet> {
 public:
  SrmRetrovelDataProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  // Takes the processed sequence's samples: publishes its event, keeps
  // what changed and posts the tables that changed.
  void process(RetrovelDataSet& set);
  // Once a second: a row silent for 2 s loses its values and both tables
  // are posted; otherwise, while a sensor is fitted (feature_present),
  // each table is posted when its last report is over 0.9 s old.
  void tick(int64_t now_usec, bool feature_present);

 private:
  void publish_event(const RetrovelDataSet& set) const;
  void clear_row(int row);
  void report_status(int64_t now_usec);
  void report_diagnostics(int64_t now_usec);

  std::array<SRM_DU_RetrovelDiagnostic, kDataSetRows> diagnostic_{};
  int64_t last_diagnostic_report_time_ = 0;
  std::array<SRM_DU_RetrovelStatus, kDataSetRows> status_{};
  int64_t last_status_report_time_ = 0;
};

}  // namespace Comm
