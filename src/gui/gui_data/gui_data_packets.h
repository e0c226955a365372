// What each GUI data packet type does to the model: one table of handlers
// by type, each applying its packet to its area or member and setting its
// change bits.
#pragma once

#include <cstdint>
#include <span>

namespace Gui {

class GuiDataImpl;

struct GuiPacketHandler {
  int32_t type;
  // Applies the packet; the caller releases it afterwards unless
  // releases_packet is set (the handler hands it on).
  void (*apply)(GuiDataImpl& model, void* packet);
  bool releases_packet;
};

// The handlers, by type.
std::span<const GuiPacketHandler> gui_packet_handlers();

// Applies one popped packet to the model and releases it; an unknown type
// is logged and released.
void apply_gui_packet(GuiDataImpl& model, void* packet);

}  // namespace Gui
