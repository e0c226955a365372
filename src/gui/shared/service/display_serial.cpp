/*
 * Both ends of the range count: first_display_serial(omap) and kDisplaySerialLast come back
 * unchanged.
 */
#include "gui/shared/service/display_serial.h"

#include "dataproc/system_info/system_info_queries.h"

namespace Gui {

uint32_t display_serial_or_zero(uint32_t serial_number, bool omap) {
  return serial_number >= first_display_serial(omap) && serial_number <= kDisplaySerialLast ? serial_number : 0;
}

}  // namespace Gui
