// The GPS monitor of the data processing thread: it owns the speed record
// the field-map records and the logging decisions read. It keeps the speed
// the speed step works with; fix checks, time jumps and the GUI speed
// record are not built yet.
#pragma once

#include "dataproc/gps_monitor/gps_speed_record.h"
#include "dataproc/monitors/neighbour_inputs.h"

namespace ThreadComm {
struct DcSpeedDataPacket;
}

class GpsMonitor {
 public:
  GpsSpeedRecord& record() { return record_; }
  const GpsSpeedRecord& record() const { return record_; }

  // Takes the packet's data mode (low 7 bits) and its filtered primary
  // speed as the ground speed, and returns that speed: the one the speed
  // step works with.
  float process_speed_data(const ThreadComm::DcSpeedDataPacket& packet);
  void process_gps_comm_stats(const ThreadComm::DcBodyHeader& /*packet*/) {}
  // Once per cycle; true asks the thread to clear its per-row figures.
  bool step(int /*reset_row_data_pending*/, int /*system_mode*/, const veltrin::config::ConfigRef& /*config*/,
            bool /*reset_or_field_changed*/) {
    return false;
  }

 private:
  GpsSpeedRecord record_;
};
