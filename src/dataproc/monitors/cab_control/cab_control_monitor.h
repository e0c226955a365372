// The cab control module monitor: the supply voltage and the five cab
// switches of the in-cab data, each change between the switches' states
// counted, the module's events (codes 800 to 808) raised and ended, and the
// record sent to the GUI at most every 100 ms when something changed. Data
// processing thread only.
#pragma once

#include <cstdint>

#include "packets/gui_incab_status.h"
#include "syslog/event_status_range.h"

namespace ThreadComm {
struct DcIncabDataPacket;
struct DcIncabEventPacket;
}  // namespace ThreadComm
struct system_info_data;

class CabControlMonitor {
 public:
  static constexpr int64_t kSendPeriodUs = 100'000;

  CabControlMonitor();
  CabControlMonitor(const CabControlMonitor&) = delete;
  CabControlMonitor& operator=(const CabControlMonitor&) = delete;

  // DC_PACKET_TYPE_INCAB_DATA: its supply voltage and the switch states of
  // its switch byte.
  void incab_data_update(const ThreadComm::DcIncabDataPacket& packet);
  // DC_PACKET_TYPE_INCAB_EVENT_DATA: the module's event bits (codes 803 to
  // 808) and the one event, if any, that the report posts.
  void incab_event_update(const ThreadComm::DcIncabEventPacket& packet);
  // The 200 ms step: the module's presence (event 801, or with option omap
  // the display unit's internal error 112), the changes of its events, and
  // the record when it changed and the last send is more than
  // kSendPeriodUs old.
  void incab_periodic(int64_t now_us, const system_info_data& info);
  // Zeroes the change counts and sends at once.
  void incab_transitions_clear(int64_t now_us);

  const incab_status_t& status() const { return status_; }

 private:
  void incab_status_send(int64_t now_us);

  void update_presence(const system_info_data& info);

  incab_status_t status_;
  EventStatusRange events_;
  bool internal_error_raised_ = false;
  bool changed_ = false;
  int64_t last_send_us_ = 0;
};
