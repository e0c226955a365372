// The cab control module monitor: the five cab switches of the in-cab data,
// each change between their states counted, sent to the GUI at most every
// 100 ms when something changed. Data processing thread only.
#pragma once

#include <cstdint>

#include "packets/gui_incab_status.h"

namespace ThreadComm {
struct DcIncabDataPacket;
}

class CabControlMonitor {
 public:
  static constexpr int64_t kSendPeriodUs = 100'000;

  // DC_PACKET_TYPE_INCAB_DATA: the switch states of its switch byte.
  void incab_data_update(const ThreadComm::DcIncabDataPacket& packet);
  // The 200 ms step: sends the record when it changed and the last send is
  // more than kSendPeriodUs old.
  void incab_periodic(int64_t now_us);
  // Zeroes the change counts and sends at once.
  void incab_transitions_clear(int64_t now_us);

  const incab_status_t& status() const { return status_; }

 private:
  void incab_status_send(int64_t now_us);

  incab_status_t status_;
  bool changed_ = false;
  int64_t last_send_us_ = 0;
};
