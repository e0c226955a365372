// GUI_DATA_IN_SYSLOG_PAGE: one page of the system log screen, copies of the
// records of the visible entries it holds, their texts composed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "packets/gui_packets.h"
#include "syslog/syslog_event_record.h"
#include "thread_comm/message_pool.h"

struct GuiSyslogPagePacket {
  int32_t type = GUI_DATA_IN_SYSLOG_PAGE;
  int32_t head = 0;  // no visible entry is older than the first record
  int32_t tail = 0;  // no visible entry is newer than the last record
  std::vector<SyslogEventRecord> records;  // oldest first
};

// Destroys the records, then returns the packet's memory to its pool.
inline void release_syslog_page_packet(GuiSyslogPagePacket* packet) {
  std::destroy_at(packet);
  release_packet(packet);
}
