// The row unit modules' alerts: the load-cell event flags of each row, each
// row's alert level and category levels, the system's alert triple, and
// the system events 400 to 418 posted when a row's or the system's flag
// changes.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/system_info/system_info_data.h"

namespace veltrin::config {
class PlanterConfig;
}
class StatusOutputs;

// One row's load-cell diagnostics of the down force control.
struct LoadCellDiagnostics {
  uint8_t negative_load = 0;
  uint8_t high_load = 0;
  uint8_t excessive_variation = 0;
  uint8_t low_variation = 0;
  uint8_t unique_load = 0;
  uint8_t status = 0;         // high nibble 1: out of range
  uint8_t intermittency = 0;  // high nibble: intermittent
};

class RowAlerts {
 public:
  explicit RowAlerts(StatusOutputs& outputs) : outputs_(outputs) {}

  // Derives the load-cell flags, the levels and the triple from the record
  // and posts each event whose state differs from the one last posted.
  void update_row_alerts(const veltrin::config::PlanterConfig& config,
                         const std::array<LoadCellDiagnostics, kSystemInfoRows>& load_cells, uint8_t lift_level);
  // Forgets which events were announced on every row.
  void clear_announced_markers();

 private:
  void update_load_cell_flags(const veltrin::config::PlanterConfig& config,
                              const std::array<LoadCellDiagnostics, kSystemInfoRows>& load_cells);
  void update_base_levels();
  void apply_event(int index);

  StatusOutputs& outputs_;
  std::array<uint8_t, kSystemInfoRows> base_levels_{};
  std::array<uint8_t, kSystemInfoRows> previous_levels_{};
  std::array<std::array<bool, kRumEventCount>, kSystemInfoRows> posted_{};
  std::array<bool, kRumEventCount> system_posted_{};
};
