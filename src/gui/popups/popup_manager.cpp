// Placeholder until the popup manager is built: popups are released unseen.
#include "gui/popups/popup_manager.h"

#include "thread_comm/message_pool.h"

namespace Gui {

void update_popup_list(void* packet) { release_packet(packet); }
void update_popups(bool, bool) {}
bool popup_shown() { return false; }

}  // namespace Gui
