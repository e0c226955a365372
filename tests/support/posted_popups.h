// Test helper that stands in for the GUI's drain of its inbox: takes every
// packet off the GUI inbox, releases it and keeps copies of the popup
// requests and jumps among them.
#pragma once

#include <cstdint>
#include <vector>

#include "packets/gui_config_packets.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

struct PostedPopup {
  int32_t action = GUI_POPUP_POST;
  int32_t button = 0;
  Gui::Popup popup;
};

struct GuiInboxContent {
  std::vector<PostedPopup> popups;
  std::vector<GuiJumpToWindowPacket> jumps;
  int others = 0;  // packets of other types
};

inline GuiInboxContent take_gui_inbox() {
  GuiInboxContent content;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == GUI_DATA_IN_POPUP) {
      const auto* request = static_cast<const GuiPopupPacket*>(packet);
      content.popups.push_back({request->action, request->button, request->popup});
    } else if (type == GUI_DATA_IN_JUMP_TO_WINDOW) {
      content.jumps.push_back(*static_cast<const GuiJumpToWindowPacket*>(packet));
    } else {
      ++content.others;
    }
    release_gui_packet(packet);
  }
  return content;
}

// The popups posted (not cancelled) since the inbox was last emptied.
inline std::vector<Gui::Popup> take_posted_popups() {
  std::vector<Gui::Popup> popups;
  for (PostedPopup& posted : take_gui_inbox().popups) {
    if (posted.action == GUI_POPUP_POST) popups.push_back(std::move(posted.popup));
  }
  return popups;
}
