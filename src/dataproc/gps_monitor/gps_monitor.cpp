#include "dataproc/gps_monitor/gps_monitor.h"

#include "packets/dc_speed_packets.h"

float GpsMonitor::process_speed_data(const ThreadComm::DcSpeedDataPacket& packet) {
  record_.data_mode = packet.data_mode & 0x7f;
  record_.ground_speed = packet.filtered_primary_mph;
  return record_.ground_speed;
}
