// Packets of the GUI data inbox.
#pragma once

#include <cstdint>

enum GuiDataInType : int32_t {
  GUI_DATA_IN_DETAILED_LOG = 70,
};

// GUI_DATA_IN_DETAILED_LOG: 1 when the detailed system log was switched on,
// 0 when it was closed.
struct GuiDetailedLogPacket {
  int32_t type;
  int32_t on;
};
