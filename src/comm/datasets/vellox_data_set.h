// The Vellox status data set: each planter row's newest belt status
// (actual and commanded speed) and motor diagnostics. It publishes a
// VelloxData event per processed sequence while data events are on, and
// reports the status and diagnostics tables to the data processing thread
// when a copy changes, when a row falls silent for 2 s, and periodically.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_table_processor.h"

namespace Comm {

// "PGN_SRM_DU_VelloxStatus": belt speeds in flights per second x 100.
struct SRM_DU_VelloxStatus : FixedRecord<5> {};
inline uint16_t vellox_actual_speed(const SRM_DU_VelloxStatus& record) { return record.view().word16(1); }
inline uint16_t vellox_commanded_speed(const SRM_DU_VelloxStatus& record) { return record.view().word16(3); }

// "PGN_SRM_DU_VelloxDiagnostics": two 32-bit words of motor figures.
struct SRM_DU_VelloxDiagnostics : FixedRecord<8> {};
inline uint32_t vellox_stability(const SRM_DU_VelloxDiagnostics& record) {
  return bit_field(record.view().word32(0), 12, 10);
}
// Volts x 40.
inline uint32_t vellox_voltage(const SRM_DU_VelloxDiagnostics& record) {
  return bit_field(record.view().word32(0), 22, 10);
}
// Amperes x 100.
inline uint32_t vellox_current(const SRM_DU_VelloxDiagnostics& record) {
  return bit_field(record.view().word32(4), 0, 10);
}
// x 1024.
inline uint32_t vellox_duty_cycle(const SRM_DU_VelloxDiagnostics& record) {
  return bit_field(record.view().word32(4), 10, 10);
}
// The seed side's smoothed flight height.
inline uint32_t vellox_flight_height(const SRM_DU_VelloxDiagnostics& record) {
  return bit_field(record.view().word32(4), 20, 12);
}

class SrmVelloxStatusProcessor;

class VelloxStatusDataSet final : public RowTableSet<SrmVelloxStatusProcessor, VelloxStatusDataSet> {
 public:
  VelloxStatusDataSet(DataSetRegistry& registry, SrmVelloxStatusProcessor& processor)
      : RowTableSet(registry, processor) {}

  void on_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(status, max_row, time_usec, row, message);
  }
  void on_diagnostics(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(diagnostics, max_row, time_usec, row, message);
  }

  std::array<DataMemberRow<SRM_DU_VelloxStatus, 5>, kDataSetRows> status;
  std::array<DataMemberRow<SRM_DU_VelloxDiagnostics, 1>, kDataSetRows> diagnostics;
};

class SrmVelloxStatusProcessor final : public RowTableProcessor<VelloxStatusDataSet> {
 public:
  SrmVelloxStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  void process(VelloxStatusDataSet& set);
  // log_periodically: Vellox messages were heard on the planter.
  void tick(int64_t now_usec, bool log_periodically);
  // Zeroes every row's figures and forgets the window; silence is kept.
  void reset();

 private:
  void publish_event(const VelloxStatusDataSet& set) const;
  void clear_row(std::size_t row);
  void log_status(int64_t time_usec);
  void log_diagnostics(int64_t time_usec);

  std::array<SRM_DU_VelloxStatus, kDataSetRows> latest_status_{};
  std::array<SRM_DU_VelloxDiagnostics, kDataSetRows> latest_diagnostics_{};
  int64_t last_status_log_ = 0;
  int64_t last_diagnostics_log_ = 0;
};

}  // namespace Comm
