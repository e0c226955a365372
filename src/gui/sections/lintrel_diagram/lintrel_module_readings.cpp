// The kinds and values of the Lintrel module diagram's boxes: the swath
// cells, the lift switch, the module, speed, power and serial out.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/planter/row_rules.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/text_drawing.h"
#include "packets/gps_status_block.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Limits the rows scanned by section_used and also sets the last section, 53, that swath_cell_kind
// checks for use.
constexpr int kDiagramRowsMax = 54;
constexpr int kDiagramDriveSlots = 6;
constexpr int kEventLiftNotResponding = 786;
constexpr int kEventHeightNotPresent = 736;
constexpr int kEventHeightUnexpected = 738;
constexpr int kEventUpdateFailure = 700;
constexpr int kEventModuleNotPresent = 701;
constexpr int kEventModuleConflict = 780;
// Battery volts below this but above zero are a warning; zero or less is a failure.
constexpr double kLowAuxiliaryVolts = 10.5;
constexpr int kEventSpeedSource = 742;
constexpr int kEventRadarNotCalibrated = 784;
constexpr int kEventAccelOutOfRange = 745;
constexpr int kEventAuxVoltageLow = 710;
constexpr int kEventAuxVoltageHigh = 711;
constexpr int kEventGroundVoltageHigh = 712;
constexpr int kEventDrawAHigh = 714;
constexpr int kEventDrawBHigh = 716;
constexpr int kEventUnexpectedReset = 702;
constexpr int kEventCommErrorsHigh = 775;
constexpr double kLowSensorVolts = 8.0;
constexpr double kFullCommPercent = 100.0;
// The GPS states that mean no readings reach the display.
constexpr std::array<int8_t, 4> kGpsSilentStates = {kGpsStateWaitingComm, kGpsStateWaitReading,
                                                     kGpsStateLostReadings, kGpsStateLostComm};

}  // namespace

// A section is used when at least one active row maps to it. The scan covers the smallest of the
// configured row count, 54 and the length of the active list, so a row with no entry in that list
// counts as inactive.
bool LintrelModuleDiagram::section_used(int section) const {
  if (!data_) return false;
  const veltrin::config::ConfigRef& ref = data_->config().config;
  const veltrin::config::PlanterConfig& config = ref.config();
  const auto& planter = config.planter();
  const int rows = static_cast<int>(std::min<uint32_t>(planter.num_rows(), kDiagramRowsMax));
  for (int row = 0; row < rows && row < planter.row_active_size(); ++row) {
    if (planter.row_active(row) && veltrin::config::row_swath_section_index(ref, row) == section) return true;
  }
  return false;
}

// The order of the tests matters: an unused section is disabled before any live status is read,
// and the range check comes before the array access. With no data, sections 0 to 53 therefore come
// out disabled.
DiagramKind LintrelModuleDiagram::swath_cell_kind(int section) const {
  if (section <= kDiagramRowsMax - 1 && !section_used(section)) return DiagramKind::kDisabled;
  if (!data_ || section < 0 || section >= kSwathStatusEntries) return DiagramKind::kGood;
  const SwathSectionStatus& record = data_->live().drive_control_status;
  const auto style = data_->config().config.config().swath_control().control_style();
  if (style == veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE) return DiagramKind::kDisabled;
  // In the section layout a section's output is the section itself.
  const bool output_valid = section < record.swath_section_count;
  // Detected: a controller section that the module reports controlled feeds the section.
  const bool detected = record.swath_sections[static_cast<std::size_t>(section)].active_count != 0;
  // With a section count of 6, section 5 is kGood when detected and kFailed when not, while
  // section 6 is kUnexpected when detected and kDisabled when not.
  if (detected) return output_valid ? DiagramKind::kGood : DiagramKind::kUnexpected;
  return output_valid ? DiagramKind::kFailed : DiagramKind::kDisabled;
}

// Looks at the whole planter, not just the selected module: a nonzero state in one of the first
// six drive slots, or one serial drive with enabled equal to 1, is enough.
bool LintrelModuleDiagram::planter_has_drive() const {
  if (!data_) return false;
  const vr_drive_state_t& rates = data_->live().drive_section_block;
  // The second bound keeps the loop inside the array should it hold fewer than six slots.
  for (int slot = 0; slot < kDiagramDriveSlots && slot < static_cast<int>(rates.drive.size()); ++slot) {
    if (rates.drive[static_cast<std::size_t>(slot)].section_state != 0) return true;
  }
  return std::any_of(rates.serial.begin(), rates.serial.end(),
                     [](const vr_serial_drive_t& drive) { return drive.enabled == 1; });
}

// Events outrank configuration and are tried in a fixed order, so a switch that does not respond
// shows as a warning even if the height event is active too. They are false without data, which
// lets them come before the null check.
DiagramKind LintrelModuleDiagram::lift_switch_kind() const {
  if (event_active(kEventLiftNotResponding)) return DiagramKind::kWarning;
  if (event_active(kEventHeightNotPresent)) return DiagramKind::kFailed;
  if (event_active(kEventHeightUnexpected)) return DiagramKind::kUnexpected;
  if (!data_) return DiagramKind::kDisabled;
  const auto& lift = data_->config().config.config().sensors().lift();
  // One nonzero percentage is enough: 0, 0 and 50 count as calibrated, and the box is then kGood
  // even on a planter with no drive.
  const bool calibrated =
      lift.lowered_percentage() != 0 || lift.lifted_percentage() != 0 || lift.planting_percentage() != 0;
  return planter_has_drive() || calibrated ? DiagramKind::kGood : DiagramKind::kDisabled;
}

// The update failure and not-present events win over a conflict, and the peripheral state is
// consulted only when none of the three is active. Any nonzero state gives kGood here, a wider
// test than module_communicating makes.
DiagramKind LintrelModuleDiagram::module_kind() const {
  if (event_active(kEventUpdateFailure) || event_active(kEventModuleNotPresent)) return DiagramKind::kFailed;
  if (event_active(kEventModuleConflict)) return DiagramKind::kUnexpected;
  if (!data_) return DiagramKind::kDisabled;
  return data_->live().system_info.lnm[static_cast<std::size_t>(selected_module_)].periph_state != 0
             ? DiagramKind::kGood
             : DiagramKind::kDisabled;
}

// Reads one float of the selected module, scales it and formats it. kDisabled is returned only
// when the module is silent or there is no data, and callers use it as the sign that there is no
// reading to judge.
DiagramValue LintrelModuleDiagram::module_value(int position, const char* format, double factor,
                                                const char* unit) const {
  if (!module_communicating()) return {"--", "", DiagramKind::kDisabled};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const double value = static_cast<double>(lintrel_float(module, static_cast<LintrelPosition>(position))) * factor;
  return {diagram_formatted(format, value), unit, DiagramKind::kGood};
}

// The reading is scaled to mph first, then to km/h for metric displays.
DiagramValue LintrelModuleDiagram::gps_speed() const {
  DiagramValue value = module_value(kLnmGpsVelocity, "%.1f", kSpeedToMph * (metric_ ? kMilesToKm : 1.0),
                                    metric_ ? " km/h" : " mph");
  // Returning here also protects the lines below, since a value that is not disabled means data_
  // is set.
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const bool stable = lintrel_int(module, kLnmGpsStable) != 0;
  // A silent GPS state outranks the other checks and shows red, though the module's last number is
  // still displayed. Otherwise kGood needs both a stable reading and no speed source event.
  if (std::ranges::find(kGpsSilentStates, data_->live().gps_state.state) != kGpsSilentStates.end()) {
    value.kind = DiagramKind::kFailed;
  } else {
    value.kind = !event_active(kEventSpeedSource) && stable ? DiagramKind::kGood : DiagramKind::kWarning;
  }
  return value;
}

DiagramValue LintrelModuleDiagram::radar_speed() const {
  DiagramValue value = module_value(kLnmRadarVelocity, "%.1f", kSpeedToMph * (metric_ ? kMilesToKm : 1.0),
                                    metric_ ? " km/h" : " mph");
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const bool stable = lintrel_int(module, kLnmRadarStable) != 0;
  const gps_status& speeds = data_->live().gps_state;
  // Instability and missing calibration count only when a radar is present. A missing radar warns
  // by itself, and one neither present nor missing stays kGood.
  const bool doubtful = speeds.radar_present != 0 && (!stable || event_active(kEventRadarNotCalibrated));
  value.kind = speeds.radar_missing != 0 || doubtful ? DiagramKind::kWarning : DiagramKind::kGood;
  return value;
}

DiagramValue LintrelModuleDiagram::comm_quality() const {
  if (!module_communicating()) return {"--", "", DiagramKind::kDisabled};
  // The first statistics entry is used whichever module is selected, while the events that set the
  // colour belong to the selected module.
  const auto& can = data_->live().system_info.can_stats[0];
  // Error figures 3 and 4 average 3.5, round to 4 and give 96%. Figures 150 and 90 average 120,
  // which the clamp holds at 100, so the result is 0% and not a negative percentage.
  const double errors = std::round((static_cast<double>(can[0]) + static_cast<double>(can[1])) / 2.0);
  const double percent = kFullCommPercent - std::clamp(errors, 0.0, kFullCommPercent);
  const bool faulted = event_active(kEventUnexpectedReset) || event_active(kEventCommErrorsHigh);
  return {diagram_formatted("%.0f%%", percent), "", faulted ? DiagramKind::kWarning : DiagramKind::kGood};
}

DiagramValue LintrelModuleDiagram::forward_acceleration() const {
  if (!module_communicating()) return {"--", "", DiagramKind::kDisabled};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  // The baseline is taken off so that only the change from it shows: a reading of 3.5 over a
  // baseline of 1.0 displays 2.5 ft/s^2, or about 0.8 m/s^2 in metric.
  const double accel = static_cast<double>(lintrel_float(module, kLnmForwardAccel)) -
                       static_cast<double>(lintrel_float(module, kLnmBaselineAccel));
  // kUnexpected is the starting kind and remains when the module neither reports accelerating nor
  // raises the out-of-range event. That event wins over the accelerating flag.
  DiagramValue value{diagram_formatted("%.1f", accel * (metric_ ? kFeetToMetres : 1.0)), metric_ ? " m/s^2" : " ft/s^2",
                     DiagramKind::kUnexpected};
  if (event_active(kEventAccelOutOfRange)) {
    value.kind = DiagramKind::kFailed;
  } else if (lintrel_int(module, kLnmAccelerating) != 0) {
    value.kind = DiagramKind::kGood;
  }
  return value;
}

DiagramValue LintrelModuleDiagram::power_value(int row) const {
  // The protected 12 V output is the supply of the module's sensors.
  static constexpr std::array<LintrelPosition, 6> kPositions = {kLnmBatteryAVolts, kLnmBatteryAAmps,
                                                                kLnmBatteryBVolts, kLnmBatteryBAmps,
                                                                kLnmAuxHarnessGnd, kLnmProtected12v};
  // Rejecting rows outside 0 to 5 here keeps both lookups in kPositions within bounds.
  if (row < 0 || row >= static_cast<int>(kPositions.size())) return {"--", "", DiagramKind::kDisabled};
  const bool draw_row = row == 1 || row == 3;
  DiagramValue value = module_value(kPositions[static_cast<std::size_t>(row)], "%.1f", 1.0, draw_row ? "A" : "V");
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  // The raw reading is judged, not the rounded text, so 10.46 V displays as 10.5 but is still
  // below the limit and turns yellow.
  const float reading = lintrel_float(module, kPositions[static_cast<std::size_t>(row)]);
  if (row == 0 || row == 2) {
    // The auxiliary voltage events are not tied to one battery, so an active one turns both Volt A
    // and Volt B red. Without them 10.5 is kGood, 10.4 a warning and 0 a failure.
    if (event_active(kEventAuxVoltageLow) || event_active(kEventAuxVoltageHigh) || reading <= 0.0f) {
      value.kind = DiagramKind::kFailed;
    } else if (reading < kLowAuxiliaryVolts) {
      value.kind = DiagramKind::kWarning;
    }
  } else if (row == 1 || row == 3) {
    // Current draw has no limit of its own here; each battery's row turns red only through its own
    // event.
    if (event_active(row == 1 ? kEventDrawAHigh : kEventDrawBHigh)) value.kind = DiagramKind::kFailed;
  } else if (row == 5) {
    // The sensor supply is judged by its reading alone: 7.9 V fails and 8.0 V passes. The
    // remaining row, ground voltage, is judged by its event alone.
    if (reading < kLowSensorVolts) value.kind = DiagramKind::kFailed;
  } else if (event_active(kEventGroundVoltageHigh)) {
    value.kind = DiagramKind::kFailed;
  }
  return value;
}

// Each entry holds the box kind, then drive 1, then drive 2. When a drive is enabled and neither
// is detected (entries 2, 8 and 10), the failure goes on the box and both drives stay kGood.
std::array<DiagramKind, 3> LintrelModuleDiagram::serial_kinds() const {
  using K = DiagramKind;
  // By the drives' state and flag bits A B C D, as the index A*8 + B*4 + C*2 + D.
  static constexpr std::array<std::array<K, 3>, 16> kSerialTable = {{
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 0 0 0
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 0 0 1
      {K::kFailed, K::kGood, K::kGood},            // 0 0 1 0
      {K::kGood, K::kDisabled, K::kGood},          // 0 0 1 1
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 1 0 0
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 1 0 1
      {K::kGood, K::kFailed, K::kFailed},          // 0 1 1 0
      {K::kGood, K::kWarning, K::kGood},           // 0 1 1 1
      {K::kFailed, K::kGood, K::kGood},            // 1 0 0 0
      {K::kGood, K::kFailed, K::kFailed},          // 1 0 0 1
      {K::kFailed, K::kGood, K::kGood},            // 1 0 1 0
      {K::kGood, K::kFailed, K::kGood},            // 1 0 1 1
      {K::kGood, K::kGood, K::kDisabled},          // 1 1 0 0
      {K::kGood, K::kGood, K::kWarning},           // 1 1 0 1
      {K::kGood, K::kGood, K::kFailed},            // 1 1 1 0
      {K::kGood, K::kGood, K::kGood},              // 1 1 1 1
  }};
  // No data gives the same result as two drives neither enabled nor detected: a panel-coloured box
  // with both drives disabled.
  if (!data_) return kSerialTable[0];
  const vr_drive_state_t& rates = data_->live().drive_section_block;
  const auto& first = rates.serial[static_cast<std::size_t>(2 * selected_module_)];
  const auto& second = rates.serial[static_cast<std::size_t>(2 * selected_module_ + 1)];
  // Turning any nonzero byte into 1 keeps the index within 0 to 15, even for a state such as 2.
  const auto bit = [](uint8_t value) { return value != 0 ? 1 : 0; };
  // A first drive enabled and detected beside a second enabled but undetected gives 8 + 4 + 2 =
  // 14: box and drive 1 kGood, drive 2 kFailed.
  const int index = bit(first.enabled) * 8 + bit(first.detected) * 4 + bit(second.enabled) * 2 + bit(second.detected);
  return kSerialTable[static_cast<std::size_t>(index)];
}

DiagramKind LintrelModuleDiagram::serial_box_kind() const { return serial_kinds()[0]; }

// Drives are numbered from 1 here, and any number other than 2 answers for drive 1.
DiagramKind LintrelModuleDiagram::serial_drive_kind(int drive) const {
  return serial_kinds()[drive == 2 ? 2 : 1];
}

}  // namespace Gui
