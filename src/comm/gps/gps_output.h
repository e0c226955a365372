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
  // A DC packet of the unit for the data processing thread: the statistics
  // report, a snapshot's sentence, the start or end of a simulation file.
  virtual void post_dc_packet(std::span<const uint8_t> body) = 0;
};

// Posts to the inboxes: packet PLANTER_CONTROL_IN_GPS_DATA for every unit,
// DC_PACKET_TYPE_GPS_DATA for unit 0, PROC_CMD_CREATE_FIELD keeping the
// current client and farm, and the unit's other DC packets.
class InboxGpsOutput final : public GpsOutput {
 public:
  void post_fix(int unit, int64_t now_us, const GpsFix& fix) override;
  void request_new_field(const std::string& name) override;
  void post_dc_packet(std::span<const uint8_t> body) override;
};

}  // namespace Comm
