// GUI_DATA_IN_JUMP_TO_WINDOW: a switch of screens the system asks for from
// any thread, carried out on the GTK thread at its next tick when the
// current screen allows jumps.
#pragma once

#include <cstdint>

#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

struct GuiJumpToWindowPacket {
  int32_t type;
  int32_t window;
  int32_t param1;
  int32_t param2;
  int32_t param3;  // always -1
};

// Posts the jump to window with its first two parameters; any thread,
// never blocks.
inline void post_jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  auto* packet = static_cast<GuiJumpToWindowPacket*>(ThreadComm::gui_in_alloc(sizeof(GuiJumpToWindowPacket)));
  *packet = {GUI_DATA_IN_JUMP_TO_WINDOW, window, param1, param2, -1};
  ThreadComm::gui_in_post(packet);
}
