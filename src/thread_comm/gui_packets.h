// Packets of the GUI data inbox. Those that carry configuration data are in
// gui_config_packets.h; release every packet with release_gui_packet there.
#pragma once

#include <cstdint>

enum GuiDataInType : int32_t {
  GUI_DATA_IN_CONFIG_DATA = 1,
  GUI_DATA_IN_DETAILED_LOG = 70,
  GUI_DATA_IN_SCREENSHOT_DELAY = 87,
};

// GUI_DATA_IN_DETAILED_LOG: 1 when the detailed system log was switched on,
// 0 when it was closed.
struct GuiDetailedLogPacket {
  int32_t type;
  int32_t on;
};

// GUI_DATA_IN_SCREENSHOT_DELAY: take the diagnostic screenshots this long
// from now, unless they are due earlier already.
struct GuiScreenshotDelayPacket {
  int32_t type;
  int64_t delay_us;
};
