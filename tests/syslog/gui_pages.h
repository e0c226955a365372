// Test helper: the system log pages in the GUI inbox.
#pragma once

#include <utility>
#include <vector>

#include "packets/gui_config_packets.h"
#include "packets/gui_syslog_page_packet.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

// The pages posted since the last call, oldest first; empties the GUI inbox.
inline std::vector<GuiSyslogPagePacket> take_pages() {
  std::vector<GuiSyslogPagePacket> pages;
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_SYSLOG_PAGE) {
      auto* page = static_cast<GuiSyslogPagePacket*>(packet);
      pages.push_back(std::move(*page));
      release_gui_packet(page);
    } else {
      release_gui_packet(packet);
    }
  }
  return pages;
}
