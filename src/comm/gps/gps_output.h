// Where a GPS unit's results go: its fixes to the planter control thread
// (and, for unit 0, the data processing thread), and the new-field requests
// of connected devices to the data processing thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "comm/gps/gps_fix.h"

namespace Comm {

class GpsOutput {
 public:
  virtual ~GpsOutput() = default;
  virtual void post_fix(int unit, int64_t now_us, const GpsFix& fix) = 0;
  // name is a plain file name already checked.
  virtual void request_new_field(const std::string& name) = 0;
  // A DC packet for the GPS screens: the statistics report or a snapshot's sentence.
  virtual void post_screen_data(std::span<const uint8_t> body) = 0;
};

// Posts to the inboxes: packet PLANTER_CONTROL_IN_GPS_DATA for every unit,
// DC_PACKET_TYPE_GPS_DATA for unit 0, PROC_CMD_NEW_FIELD keeping the
// current client and farm, and the screen data to the DC inbox.
class InboxGpsOutput final : public GpsOutput {
 public:
  void post_fix(int unit, int64_t now_us, const GpsFix& fix) override;
  void request_new_field(const std::string& name) override;
  void post_screen_data(std::span<const uint8_t> body) override;
};

}  // namespace Comm
