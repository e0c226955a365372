// The popups the process-wide popup manager lists (a GUI tick can take a
// posted popup from the inbox and display it before a test looks): taken
// back, each withdrawn, the window closed. The GUI inbox must be empty of
// other packets, as each withdrawal is applied from it. Beside them, the
// popup packets of the inbox applied as a GUI tick applies them, and a
// popup displayed ahead of those posted after it.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "gui/popups/popup_manager.h"
#include "packets/gui_config_packets.h"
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

// The popup packets of the GUI inbox handed to the manager; the others released.
inline void apply_posted_popups() {
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_POPUP) {
      update_popup_list(packet);
    } else {
      release_gui_packet(packet);
    }
  }
}

// What the manager lists once the inbox is applied, taken back.
inline std::vector<Popup> take_popups_left() {
  apply_posted_popups();
  return take_listed_popups();
}

// Their messages, in list order.
inline std::vector<std::string> take_messages_left() {
  std::vector<std::string> messages;
  for (const Popup& popup : take_popups_left()) messages.push_back(popup.message);
  return messages;
}

// Takes back what is listed, then displays a priority popup with a button,
// as an alarm shown meanwhile is: every popup posted after it stays queued
// behind it, where a cancel does not reach it. False when it is not
// displayed (the splash window, or popups disabled).
inline bool display_popup_ahead(const char* text) {
  take_popups_left();
  Popup ahead;
  ahead.priority = true;
  ahead.set_text(text);
  ahead.post();
  apply_posted_popups();
  const Popup* shown = popup_manager().current_popup();
  return popup_shown() && shown != nullptr && shown->message == text;
}

}  // namespace Gui::test
