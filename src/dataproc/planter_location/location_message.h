// The planter control's location snapshot of one GPS fix: the fix as the
// GPS unit delivered it, the system and GPS status flags, the filter's
// track element, the planter position, the new seeds per row, modes, masks
// and motion readings, then the drive records and look-ahead.
#pragma once

#include <cstdint>

#include "dataproc/planter_location/location_control_state.h"

namespace veltrin::protobuf {
class SystemLocationData;
}

class MotionPeakHold;
class RowNewSeeds;

// Bits of the fix record's flags byte.
inline constexpr uint8_t kFixFlagNewValidPosition = 0x10;
inline constexpr uint8_t kFixFlagNewSecond = 0x20;
inline constexpr uint8_t kFixFlagResetModules = 0x80;

// The GPS unit's fix record. Negative hdop, speed and heading mean not known.
struct GpsFixRecord {
  uint64_t monotonic_time_usec = 0;
  int64_t gps_time_usec = 0;
  uint8_t mode_byte = 0;  // bits 0-6 the data mode
  uint8_t flags = 0;
  uint32_t baud_rate_index = 0;
  uint32_t gga_rate_hz = 0;
  uint32_t fix_quality = 0;
  uint32_t satellite_count = 0;
  uint32_t satellite_count_avg = 0;
  double hdop = -1.0;
  uint32_t signal_strength = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double speed_mph = -1.0;
  double heading_deg = -1.0;
  double altitude = 0.0;
};

// What the planter control holds at the fix besides the fix record.
struct PlanterControlState {
  uint32_t filter_state = 0;
  uint32_t system_mode = 0;
  bool gps_valid = true;
  bool location_usable = true;
  bool location_reliable = true;
  bool radius_known = true;
  bool heading_known = true;
  bool heading_corrected = false;
  bool forward = true;
  bool planter_lifted = false;
  bool autoload_active = false;
  bool cal_or_test_active = false;
  bool own_planting = false;  // the planting flag used in system mode 2

  // The filter's track element and the position solution.
  uint32_t speed_source = 0;
  double elapsed_seconds = 0.0;
  double distance_ft = 0.0;
  double unfiltered_speed_mph = 0.0;
  double average_speed_mph = 0.0;  // the speed the planter control works with
  double heading_deg = 0.0;
  double radius_ft = 0.0;

  uint32_t planter_pixel_x = 0;  // planter reference position, zoom-23 map pixel
  uint32_t planter_pixel_y = 0;

  uint32_t seeding_vr_mode = 0;
  uint32_t liquid_vr_mode = 0;
  uint32_t insecticide_vr_mode = 0;
  uint32_t swath_control_mode = 0;
  uint64_t swath_commanded = 0;
  uint64_t swath_planting = 0;
  uint32_t incab_switch_status = 0;
  bool liquid_speed_limited = false;

  // Radar: the last status and the held speed (feet per second) with the
  // time of the status-1 report that set it (0 before the first).
  int32_t radar_last_status = 0;
  double radar_speed_fps = 0.0;
  int64_t radar_time_usec = 0;

  // Tractor speed, mm/s; negative when none is held.
  int32_t oem_speed_mm_per_s = -1;
};

inline constexpr int64_t kRadarHoldUsec = 4'000'000;

// Turn rate times 100 from the working speed and the turn radius, rounded
// away from zero; 32767 for a known radius of 0, 0 when not known.
int32_t turn_rate_x100(bool radius_known, double speed_mph, double radius_ft);

// True when the fix starts a new whole GPS second (the event's flag).
inline bool fix_starts_new_second(const GpsFixRecord& fix) { return (fix.flags & kFixFlagNewSecond) != 0; }

struct LocationInputs {
  const GpsFixRecord& fix;
  const PlanterControlState& state;
  const RowNewSeeds& new_seeds;
  const MotionPeakHold& gyro;
  const MotionPeakHold& accel;
  const LocationControlInput& control;
};

void build_location_message(const LocationInputs& in, veltrin::protobuf::SystemLocationData& out);
