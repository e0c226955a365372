// GUI data packets of the module status reports the data processing thread
// forwards: raw receiver text, the active peripheral table, the flow
// reducer and the blower. Release with release_gui_packet.
#pragma once

#include <cstdint>
#include <string>

#include "packets/gui_packets.h"

// GUI_DATA_IN_TEXT_LINE: a chunk of raw receiver text for the raw GPS
// log; end is 1 on the chunk that ends a snapshot. The packet owns the text.
struct GuiRawGpsTextPacket {
  int32_t type;
  int32_t end;
  std::string text;
};

// GUI_DATA_IN_ACTIVE_PERIPH_CONFIG: the 55 entries of the active
// peripheral configuration, as the modules reported them.
struct GuiActivePeriphConfigPacket {
  int32_t type;
  uint8_t table[440];
};
static_assert(sizeof(GuiActivePeriphConfigPacket) == 444);

// GUI_DATA_IN_FLOW_REDUCER_STATUS: the flow reducer's three status words.
struct GuiFlowReducerStatusPacket {
  int32_t type;
  uint16_t status[3];
};
static_assert(sizeof(GuiFlowReducerStatusPacket) == 12);

// GUI_DATA_IN_BLOWER_CONTROL_STATUS: the blower value and the status flags bits 0
// to 2, one word each.
struct GuiBlowerStatusPacket {
  int32_t type;
  float value;
  int32_t flags[3];
};
static_assert(sizeof(GuiBlowerStatusPacket) == 20);
