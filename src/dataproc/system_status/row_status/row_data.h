// The per-row part of the system information record that the row-unit
// packets keep: which auxiliary sensors each row reports, sensors and
// modules that vanished, the modules' resets and their communication over
// the last two minutes.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/system_status/row_status/row_unit_reports.h"
#include "dataproc/system_status/row_status/rum_stats_window.h"

class StatusOutputs;

class RowStatistics {
 public:
  explicit RowStatistics(StatusOutputs& outputs) : outputs_(outputs) {}

  // Applies one report per row, adds a sample to the window, updates each
  // row's error percentage, reset count and communication quality, and
  // publishes the record.
  void process_system_info_row_data(const std::array<RowUnitReport, kRowUnitReportRows>& reports, int64_t now_us);
  // Empties the window and clears what the reports set, except the reset
  // counts and the sensor kinds D to F; then publishes.
  void clear_row_statistics();

 private:
  void apply_report(int row, const RowUnitReport& report);
  void count_resets(int row, uint8_t resets);
  void count_down_hold_offs(int row);
  void update_quality(int row);

  StatusOutputs& outputs_;
  RumStatsWindow window_;
  // The module-present bit of each row's last valid report.
  std::array<uint8_t, kRowUnitReportRows> module_present_{};
};
