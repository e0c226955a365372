// The planter control module's status as its diagnostics screens read it,
// taken from the GUI's vacuum and CCS block: the control status message's
// fields (planter state, latch, the two CCS fill flags), which vacuum
// channels report, and the two readings.
#pragma once

#include <cstdint>

#include "packets/gui_row_sensor_blocks.h"

namespace Gui {

struct PlanterControlStatus {
  uint8_t latch_state = 0;  // 1 latched, 0 not
  uint8_t planter_state = 0;
  uint8_t ccs_left_fill = 0;  // non-zero: that tank side is not empty
  uint8_t ccs_right_fill = 0;
  uint8_t vacuum1_present = 0;
  uint8_t vacuum2_present = 0;
  float actual_vacuum = 0.0f;        // inches of water
  float actual_ccs_pressure = 0.0f;  // inches of water
};

inline PlanterControlStatus planter_control_status(const GuiCpmVacuumControlBlock& block) {
  return {block.pcs_status[1],
          block.pcs_status[0],
          block.pcs_status[2],
          block.pcs_status[3],
          static_cast<uint8_t>(block.vacuum_present != 0 ? 1 : 0),
          static_cast<uint8_t>(block.pressure_present != 0 ? 1 : 0),
          block.measured_vacuum,
          block.ccs_pressure};
}

}  // namespace Gui
