// Placeholder until the packet table is built: packets are released unread.
#include "gui/gui_data/gui_data_impl.h"
#include "thread_comm/message_pool.h"

namespace Gui {

void apply_gui_packet(GuiDataImpl&, void* packet) { release_packet(packet); }
void GuiDataImpl::on_view_changed() {}

}  // namespace Gui
