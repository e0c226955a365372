/*
 * Reads per-row values from the planter configuration with a fallback for short or empty lists.
 * The drawing code gets positions and exit lines from here, and the rear row test combines a row's
 * exit line with the comparison of the two exit offsets.
 */
#include "gui/planter_diagram/diagram_rows.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

namespace Gui {

namespace {

// With 3 entries, row 7 reads entry 2 and a negative row entry 0; the empty check must come first,
// as clamping needs at least one entry.
template <typename List, typename T>
T entry_or_last(const List& list, int row, T fallback) {
  if (list.empty()) return fallback;
  return list.Get(std::clamp(row, 0, list.size() - 1));
}

}  // namespace

double row_lateral_feet(const veltrin::config::PlanterConfig& config, int row) {
  return entry_or_last(config.planter().row_y_offset(), row, 0.0f);
}

// 2.5 feet are 30 inches, which give about 41.67 units.
double row_lateral_units(const veltrin::config::PlanterConfig& config, int row) {
  return row_lateral_feet(config, row) * 12.0 * kDiagramUnitsPerInch;
}

int row_exit_line(const veltrin::config::PlanterConfig& config, int row) {
  return static_cast<int>(entry_or_last(config.planter().row_exit_location(), row, 1u));
}

int rear_exit_line(const veltrin::config::PlanterConfig& config) {
  const float exit1 = config.planter().exit1_offset().x();
  const float exit2 = config.planter().exit2_offset().x();
  if (exit1 > exit2) return 2;
  if (exit2 > exit1) return 1;
  return 0;
}

bool is_rear_row(const veltrin::config::PlanterConfig& config, int row) {
  const int rear = rear_exit_line(config);
  // Without the test for 0, a row configured with exit 0 would count as rear when neither line
  // lies behind.
  return rear != 0 && row_exit_line(config, row) == rear;
}

}  // namespace Gui
