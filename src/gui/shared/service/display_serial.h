// The display unit's own serial number, as the service pages show it.
#pragma once

#include <cstdint>

namespace Gui {

// The display unit's serial number when it lies in the range of display
// serial numbers (from 8220000 with the option omap), else 0.
uint32_t display_serial_or_zero(uint32_t serial_number, bool omap);

}  // namespace Gui
