// The GPS monitor of the data processing thread: it keeps the GPS status
// block from the GPS, speed, radar and statistics packets, hands the GUI a
// copy after every change and runs its watchdogs once per pass of the
// thread's loop. Its operations are plain functions over the one GpsMonitor
// the thread owns; only the last-position copy (config/field_data/gps_position.h) is
// read from other threads, under its own mutex.
#pragma once

#include <cstdint>

#include "dataproc/gps_monitor/gps_monitor_checks.h"
#include "dataproc/gps_monitor/gps_monitor_outputs.h"
#include "dataproc/gps_monitor/gps_monitor_popups.h"
#include "packets/gps_status_block.h"
#include "platform/clock_source.h"
#include "util/time_window_average.h"

namespace Comm {
struct GpsFix;
}  // namespace Comm
namespace ThreadComm {
struct DcSpeedDataPacket;
struct DcIncabDataPacket;
struct DcBodyHeader;
}  // namespace ThreadComm
namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

inline constexpr int64_t kGpsAveragerWindowUs = 10'000'000;
inline constexpr float kGpsAveragerEmpty = -1.0f;

// What the monitor reads of the data processing thread's state.
struct GpsThreadInputs {
  int32_t system_mode = 0;
  bool planting = false;           // seeds are being planted
  bool reset_in_progress = false;  // a module reset is under way
  bool vr_state_bit1 = false;      // bit 1 of the variable-rate state flags
  int32_t swath_control_mode = 0;  // as the planter control thread reports it
  int32_t swath_autoload_flag = 0;
  bool lintrel_present = false;
};

// The radar or the average is the speed source: the indicator stays acceptable.
inline bool speed_source_overrides(const gps_status& block) {
  return block.speed_source == kSpeedSourceRadar || block.speed_source == kSpeedSourceAutomatic;
}

class GpsMonitor {
 public:
  GpsMonitor();
  GpsMonitor(ClockSource& clock, GpsMonitorOutputs& outputs);
  GpsMonitor(const GpsMonitor&) = delete;
  GpsMonitor& operator=(const GpsMonitor&) = delete;

  ClockSource& clock;
  GpsMonitorOutputs& outputs;
  gps_status block;
  TimeWindowAverage gps_speeds{kGpsAveragerWindowUs, kGpsAveragerEmpty};
  TimeWindowAverage radar_speeds{kGpsAveragerWindowUs, kGpsAveragerEmpty};
  int64_t last_speed_packet_us = 0;     // 0: none yet
  int64_t last_valid_position_us = 0;   // 0: none yet
  int64_t last_pass_us = 0;
  bool reset_seen = false;              // the reset flag at the last pass
  int64_t reset_start_us = 0;           // when the last reset began
  int64_t record_reset_start_us = 0;    // the reset start the GPS record step saw last
  int32_t reliable_records = 0;         // consecutive records with 6 or more satellites, up to 30
  int32_t missing_date_records = 0;
  bool date_popup_shown = false;        // since the last reset
  bool date_set = false;                // once per run
  GpsMonitorPopups popups;
  GpsChecks checks;
};

// A GPS record (DC_PACKET_TYPE_GPS_DATA). Returns 1 when the program's date
// was set from the GPS time (once per run), else 0.
int gps_monitor_on_gps_data(GpsMonitor& monitor, const Comm::GpsFix& record, const GpsThreadInputs& inputs);
void gps_monitor_on_gps_state(GpsMonitor& monitor, uint8_t state);
// Returns the current ground speed (mph).
float gps_monitor_on_speed_data(GpsMonitor& monitor, const ThreadComm::DcSpeedDataPacket& packet);
void gps_monitor_on_radar_data(GpsMonitor& monitor, const ThreadComm::DcIncabDataPacket& packet);
// Port utilisation and sentence rates; posts nothing.
void gps_monitor_on_comm_stats(GpsMonitor& monitor, const ThreadComm::DcBodyHeader& packet);
// Two GPS times in a row 12 hours or more apart.
void gps_monitor_on_time_jump(GpsMonitor& monitor);
// The watchdog pass, once per pass of the loop (at most every 50 ms unless
// a reset is under way). Sets position_lost when it clears the GPS figures
// and no_position while no position has arrived since start without a
// simulated speed or an acceptable indicator.
void gps_monitor_tick(GpsMonitor& monitor, int32_t& position_lost, int32_t& no_position,
                      const GpsThreadInputs& inputs, const veltrin::config::PlanterConfig& config);
// GUI data packet GUI_DATA_IN_GPS_STATE with a copy of the block.
void gps_monitor_post_status(GpsMonitor& monitor);
