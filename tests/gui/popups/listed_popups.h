// The popups the process-wide popup manager lists (a GUI tick can take a
// posted popup from the inbox and display it before a test looks): taken
// back, each withdrawn, the window closed. The GUI inbox must be empty of
// other packets, as each withdrawal is applied from it.
#pragma once

#include <list>
#include <vector>

#include "gui/popups/popup_manager.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

inline std::vector<Popup> take_listed_popups() {
  const std::list<Popup> listed = popup_manager().popup_list();
  for (const Popup& popup : listed) popup.withdraw();
  while (void* packet = ThreadComm::gui_in_pop()) update_popup_list(packet);
  if (!listed.empty()) close_popup_window();
  return {listed.begin(), listed.end()};
}

}  // namespace Gui::test
