/*
 * Counts the rows' sensor flags and decides from the totals. Limiting row_count to 0 through
 * kQualityRows first means a negative count reads no row and gives false.
 */
#include "gui/shared/setup_data/vacuum_row_sensors.h"

#include <algorithm>

#include "packets/gui_row_quality_blocks.h"

namespace Gui {

bool vacuum_rows_read_pressure(const VacuumBlock& block) {
  int vacuum_sensors = 0;
  int pressure_sensors = 0;
  const int rows = std::clamp(block.row_count, 0, kQualityRows);
  for (int i = 0; i < rows; ++i) {
    vacuum_sensors += block.rows[i].first_sensor == 1 ? 1 : 0;
    pressure_sensors += block.rows[i].second_sensor == 1 ? 1 : 0;
  }
  return vacuum_sensors == 0 && pressure_sensors > 0;
}

}  // namespace Gui
