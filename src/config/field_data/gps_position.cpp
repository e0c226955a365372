#include "config/field_data/gps_position.h"

#include <mutex>

namespace {
std::mutex gps_position_mutex;
GpsMonitorPosition last_position;
}  // namespace

GpsMonitorPosition gps_monitor_last_position() {
  std::lock_guard lock(gps_position_mutex);
  return last_position;
}

void set_gps_monitor_last_position(const GpsMonitorPosition& position) {
  std::lock_guard lock(gps_position_mutex);
  last_position = position;
}
