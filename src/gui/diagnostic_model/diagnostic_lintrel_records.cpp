/*
 * Copies what the GUI data and the planter configuration say about the Lintrel modules into one
 * flat record for the diagnostic rules. Four helpers each fill their own part of a fresh record,
 * so their order does not matter. Values from outside are clamped or turned into -1 on the way,
 * because the rules use several of them as indices.
 */
#include "gui/diagnostic_model/diagnostic_lintrel_records.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/planter/row_rules.h"
#include "gui/gui_data/gui_display_data.h"

namespace Gui {
namespace {

static_assert(kDiagLintrelComponents == kLintrelComponents);
// take_swath_status reads one swath entry per diagnostic row, so the source must be at least that
// long.
static_assert(kDiagRows <= kSwathStatusEntries);

constexpr int kMotorsOfModules = 2 * kVrDrivesPerLintrel;

// The range check comes before the narrowing, so a large value becomes -1 instead of wrapping into
// a valid-looking index.
int8_t row_or_none(int value, int limit) { return value >= 0 && value < limit ? static_cast<int8_t>(value) : -1; }

void take_modules(const GuiDisplayData& live, DiagLintrelRecords& records) {
  for (std::size_t k = 0; k < records.components.size(); ++k) {
    const GuiLintrelModule& module = live.motion.modules[k];
    records.components[k] = module.component_states;
    records.gps_counter[k] = lintrel_int(module, kLnmGpsStable) != 0 ? 1 : 0;
    records.radar_counter[k] = lintrel_int(module, kLnmRadarStable) != 0 ? 1 : 0;
    for (std::size_t i = 0; i < records.serial_configured[k].size(); ++i) {
      const vr_serial_drive_t& serial = live.drive_section_block.serial[k * kVrSerialsPerLintrel + i];
      records.serial_configured[k][i] = serial.enabled;
      records.serial_present[k][i] = serial.detected;
    }
  }
}

void take_swath_status(const SwathSectionStatus& swath, DiagLintrelRecords& records) {
  records.output_count = std::clamp(swath.controller_section_count, 0, kSwathStatusEntries);
  for (std::size_t r = 0; r < records.row_reports.size(); ++r) records.row_reports[r] = swath.rows[r].flag_a;
}

void take_speed_sources(const gps_status& gps, DiagLintrelRecords& records) {
  records.speed_source_status = static_cast<uint8_t>(gps.state);
  records.radar_in_use = static_cast<uint8_t>(gps.radar_present);
  records.speed_source_fault = static_cast<uint8_t>(gps.radar_missing);
}

// Each row's output and motor; each output's first row.
void take_configuration(const veltrin::config::PlanterConfig& config, DiagLintrelRecords& records) {
  records.swath_mode = config.swath_control().control_style();
  // The record starts zeroed, and 0 would name a real row, output or motor, so -1 has to be filled
  // in first.
  records.output_rows.fill(-1);
  records.row_output.fill(-1);
  records.row_motor.fill(-1);
  // The limit is applied while the count is unsigned, so a huge value cannot turn negative in the
  // cast.
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kDiagRows));
  const auto& motors = config.variable_rate().row_section();
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const int8_t output = row_or_none(veltrin::config::controller_section_of_row(config, row), kSwathStatusEntries);
    records.row_output[r] = output;
    // The first row keeps the output: if rows 4 and 5 share output 2, output_rows[2] is 4 while
    // row_output is 2 for both.
    if (output >= 0 && output < kDiagLintrelOutputs && records.output_rows[static_cast<std::size_t>(output)] < 0)
      records.output_rows[static_cast<std::size_t>(output)] = static_cast<int8_t>(row);
    // The motor list may be shorter than the planter; rows past its end keep -1.
    if (row < motors.size()) records.row_motor[r] = row_or_none(motors.Get(row), kMotorsOfModules);
  }
}

}  // namespace

DiagLintrelRecords lintrel_records_of(const GuiDisplayData& live, const veltrin::config::PlanterConfig& config) {
  DiagLintrelRecords records;
  take_modules(live, records);
  take_swath_status(live.drive_control_status, records);
  take_speed_sources(live.gps_state, records);
  take_configuration(config, records);
  return records;
}

}  // namespace Gui
