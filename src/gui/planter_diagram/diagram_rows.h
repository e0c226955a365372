// What the planter diagram reads of each row from the planter
// configuration: its lateral position and exit line (a row beyond the
// configured lists takes the last configured entry), and whether it runs on
// the rear exit line.
#pragma once

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// Diagram units per inch of lateral offset.
inline constexpr double kDiagramUnitsPerInch = 25.0 / 18.0;

// Feet; 0 without any configured position.
double row_lateral_feet(const veltrin::config::PlanterConfig& config, int row);
// The row's lateral position in diagram units.
double row_lateral_units(const veltrin::config::PlanterConfig& config, int row);
// 1 without any configured exit.
int row_exit_line(const veltrin::config::PlanterConfig& config, int row);
// Exit line 1 or 2 when it lies behind the other, else 0.
int rear_exit_line(const veltrin::config::PlanterConfig& config);
bool is_rear_row(const veltrin::config::PlanterConfig& config, int row);

}  // namespace Gui
