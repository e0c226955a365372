// GUI_DATA_IN_SYSLOG_PAGE: one page of the system log screen, copies of the
// records of the visible entries it holds, their texts composed. Release
// with release_gui_packet (gui_config_packets.h).
#pragma once

#include <cstdint>
#include <vector>

#include "packets/gui_packets.h"
#include "packets/syslog_event_record.h"

struct GuiSyslogPagePacket {
  int32_t type = GUI_DATA_IN_SYSLOG_PAGE;
  int32_t head = 0;  // no visible entry is older than the first record
  int32_t tail = 0;  // no visible entry is newer than the last record
  std::vector<SyslogEventRecord> records;  // oldest first
};
