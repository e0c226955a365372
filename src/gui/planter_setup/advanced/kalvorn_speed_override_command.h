// The Kalvorn speed-requirement override as a data processing command
// (PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE): 1 lets the down-force control
// energize the cylinders with the planter stationary, 0 puts the speed
// requirement back in force. Posted, never waited for.
#pragma once

#include <cstdint>

namespace Gui {

void post_kalvorn_speed_override(uint8_t value);

}  // namespace Gui
