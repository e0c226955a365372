// A confirmed serial number to the data processing thread:
// PROC_CMD_SET_SERIAL_NUMBER for the display unit's,
// PROC_CMD_SET_KV_SERIAL_NUMBER for the Nimbrel module's. Posted, never
// waited for.
#pragma once

#include <cstdint>

namespace Gui {

void post_serial_number(int32_t command, uint32_t serial_number);

}  // namespace Gui
