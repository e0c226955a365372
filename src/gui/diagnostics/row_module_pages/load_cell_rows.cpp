/*
 * Decides from the live data which module reads a row's load sensor and whether its load is shown,
 * then prints it. sensor_flags and row_module check for missing data and rows out of range, and
 * the module tests build on their answers. reading_shown joins those tests with the fault events
 * and a diagnostic state, and reading_text prints when it agrees. Nothing is cached, so each
 * answer follows the data as it is at the call.
 */
#include "gui/diagnostics/row_module_pages/load_cell_rows.h"

#include <cstddef>
#include <cstdio>

#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_diagnostics_block.h"

namespace Gui {

namespace {

constexpr int kLoadRows = 54;
constexpr int kLoadRowsLastModule = 54;
constexpr double kLoadRowsKilogramsPerPound = 0.4536;
// The row's events that stand for its sensor fault: out of range,
// intermittent.
constexpr uint8_t kLoadRowsFaultEventBit = 0x10;
// Rows are checked against kLoadRows alone before indexing three different blocks, so none of the
// blocks may be shorter.
static_assert(kLoadRows <= kDownForceBlockRows && kLoadRows <= kSystemInfoRows && kLoadRows <= kDiagRows);

std::size_t row_at(int row) { return static_cast<std::size_t>(row); }

bool load_rows_reporting(DiagState state) {
  // The test relies on the numeric order of DiagState: reordering its values would change which
  // states count as reporting.
  const auto v = static_cast<int32_t>(state);
  return v >= 5 && v <= 8;
}

}  // namespace

uint8_t LoadCellRows::sensor_flags(int row) const {
  if (live == nullptr || row < 0 || row >= kLoadRows) return 0;
  return live->down_force.rows[row_at(row)].sensor_flags;
}

int LoadCellRows::row_module(int row) const {
  if (live == nullptr || row < 0 || row >= kLoadRows) return -1;
  const int module = live->system_info.row_srm[row_at(row)];
  return module <= kLoadRowsLastModule ? module : -1;
}

// The GUI data tells a sensor read by a single row module by the module's
// down-force state.
bool LoadCellRows::load_on_srm(int row) const {
  // The flag test comes first because sensor_flags gives 0 for missing data or a bad row, which
  // stops the expression before live is dereferenced.
  return (sensor_flags(row) & kLoadSensorPresent) != 0 && row_module(row) >= 0 &&
         live->down_force.rows[row_at(row)].module_state != 0;
}

bool LoadCellRows::load_on_rum(int row) const {
  return !kalvorn && (sensor_flags(row) & kLoadSensorPresent) != 0 && !load_on_srm(row) &&
         live->system_info.rows[row_at(row)].row_presence != 0;
}

bool LoadCellRows::fault_free(int row) const {
  if (live == nullptr || row < 0 || row >= kLoadRows) return false;
  const DownForceRowStatus& status = live->down_force.rows[row_at(row)];
  return (status.range_flags & kLoadRowsFaultEventBit) == 0 &&
         (status.intermittent_state & kLoadRowsFaultEventBit) == 0;
}

bool LoadCellRows::reading_shown(int row) const {
  if (live == nullptr || diag == nullptr || row < 0 || row >= kLoadRows) return false;
  // A Kalvorn row is judged by its row module's diagnostic cell even when load_on_srm is false.
  if (kalvorn || load_on_srm(row)) {
    const int location = diag->row_locations[row_at(row)];
    return fault_free(row) && (sensor_flags(row) & kLoadSensorPresent) != 0 && location >= 0 &&
           load_rows_reporting(diag->cell(DiagSystemType::SRM, location));
  }
  return load_on_rum(row) &&
         load_rows_reporting(rum_module_state_to_diag_state(live->system_info.rows[row_at(row)].rum_state));
}

bool LoadCellRows::reading_text(int row, bool metric, std::string& text) const {
  if (!reading_shown(row)) return false;
  const double pounds = live->down_force.rows[row_at(row)].average_load;
  char buffer[32];
  // The cast drops the fraction instead of rounding: 100 pounds is 45.36 kilograms and shows "45".
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(metric ? pounds * kLoadRowsKilogramsPerPound : pounds));
  text = buffer;
  return true;
}

}  // namespace Gui
