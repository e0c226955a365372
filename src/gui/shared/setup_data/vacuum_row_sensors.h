// Whether the rows' meters read vacuum or pressure.
#pragma once

struct VacuumBlock;

namespace Gui {

// The rows read pressure: none of the listed rows has a vacuum sensor and
// one has a pressure sensor.
bool vacuum_rows_read_pressure(const VacuumBlock& block);

}  // namespace Gui
