// The GPS monitor's last position, two doubles in the monitor's order
// (latitude, longitude), written and read together under one mutex.
#pragma once

struct GpsMonitorPosition {
  double first = 0.0;
  double second = 0.0;
};

GpsMonitorPosition gps_monitor_last_position();
void set_gps_monitor_last_position(const GpsMonitorPosition& position);
