// The command fields the planter control thread works out for each GPS fix:
// the GPS time command's speed, heading and turn radius words, the in-cab
// GPS flags, the Lintrel command's speed and calibration words, and the
// motor control command's calibration masks. Each fill sets only the fields
// named; the caller zeroes and posts the command.
#pragma once

#include <cstdint>
#include <span>

struct PlanterLocationRecord;
struct AutoloadState;
namespace ThreadComm {
struct SrmGpsTime;
class comm_in_sv_events;
class comm_in_srm_motor_control;
}  // namespace ThreadComm

inline constexpr double kFixMphPerFps = 0.6818182;
// The radius when the turn rate is exactly 0, ft.
inline constexpr double kStraightRadiusFt = 327.67;

// Ground speed in hundredths of ft/s; 0xFFFF above 655 ft/s.
uint16_t gps_speed_field(double speed_fps);
// Heading in hundredths of a degree, folded into 1 to 3600 when above 3600;
// 0 when negative.
uint16_t gps_heading_field(double heading_deg);
// Turn radius in hundredths of a foot: 0x7FFF at or above 327.66 ft,
// -32767 below -327.66 ft.
int16_t turn_radius_field(double radius_ft);
// The turn radius of the fix in ft: 0 without a valid turn rate, 327.67 for
// a turn rate of 0.
double fix_turn_radius_ft(const PlanterLocationRecord& record, double speed_fps);
// Tenths of ft/s, clamped to 0 to 255.
uint8_t load_speed_field(float speed_mph);

struct TurnRateInputs {
  int64_t fix_time_us = 0;
  bool secondary_is_auxiliary = false;
  uint8_t data_mode = 0;
  bool gps_valid = false;
  double speed_fps = 0.0;
  double heading_deg = 0.0;
  double radius_ft = 0.0;
};

void fill_turn_rate(ThreadComm::SrmGpsTime& out, const TurnRateInputs& in);

// The in-cab GPS command's use-GPS byte.
uint8_t incab_use_gps(bool autoload_active, bool reading_accepted, bool radar_only);

struct SvMovementInputs {
  bool autoload_active = false;
  bool reading_accepted = false;
  bool radar_only = false;
  bool radar_primary = false;
  uint8_t fix_events = 0;
  float speed_mph = 0.0f;
  int64_t fix_time_us = 0;
  float distance_ft = 0.0f;
  int64_t elapsed_us = 0;
};

void fill_sv_movement(ThreadComm::comm_in_sv_events& out, const SvMovementInputs& in);

// The Lintrel command's calibration and test words; remembers the id of
// each command so that the id-2 start word is set once.
class SvCalibrationWords {
 public:
  static constexpr int kRowWords = 6;

  // three_output_disconnects: driveline disconnects on a three-output harness.
  void fill(ThreadComm::comm_in_sv_events& out, int32_t active_id, bool autoload_active, bool three_output_disconnects,
            int32_t cal_hold, std::span<const uint8_t> row_table);

 private:
  int32_t previous_id_ = 0;
};

// The motor control command's header bits, speed, fix time and the
// calibration masks the auto-load gives.
void fill_motor_control(ThreadComm::comm_in_srm_motor_control& out, const AutoloadState& autoload, int load_state,
                        int64_t fix_time_us);
