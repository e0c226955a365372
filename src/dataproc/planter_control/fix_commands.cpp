/*
 * Converts the values of a fix into the scaled integers and flag words of the outgoing commands.
 * Small field functions do the scaling and limit what would not fit; the fill functions combine
 * them with the fix, auto-load and calibration state. Only SvCalibrationWords carries something
 * from one command to the next, the previous calibration id.
 */
#include "dataproc/planter_control/fix_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dataproc/autoload/autoload.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"

namespace {

constexpr double kFixMaxSpeedFps = 655.0;
constexpr double kFixRadiusLimitFt = 327.66;
constexpr int64_t kFixMaxElapsedUs = 65'535'000;
constexpr uint16_t kFixStatusSecondaryAuxiliary = 1u << 0;
constexpr uint16_t kFixStatusGpsInvalid = 1u << 2;
constexpr uint16_t kFixStatusGpsValid = 1u << 3;
constexpr uint8_t kFixDataModeRecent = 0x80;
constexpr uint8_t kFixEventsSentences = 0x03;
constexpr int32_t kCalQuickLoad = 2;
constexpr int32_t kCalStartupPwm = 4;
constexpr int32_t kCalRowWords = 5;
constexpr int32_t kCalLastSensorTest = 10;
constexpr int32_t kCalFirstDriveTest = 21;
constexpr int32_t kCalLastRowTest = 22;
constexpr int32_t kCalFirstKdoseTest = 23;
constexpr int32_t kCalLastDriveTest = 26;

}  // namespace

// The limit keeps the scaled value within 16 bits: 655 ft/s gives 65500. The negated comparison
// sends NaN to 0 along with zero and negative speeds.
uint16_t gps_speed_field(double speed_fps) {
  if (speed_fps > kFixMaxSpeedFps) return 0xFFFF;
  if (!(speed_fps > 0.0)) return 0;
  return static_cast<uint16_t>(std::lround(speed_fps * 100.0));
}

uint16_t gps_heading_field(double heading_deg) {
  if (!(heading_deg >= 0.0)) return 0;
  const long long value = std::llround(heading_deg * 100.0);
  if (value > 3600) return static_cast<uint16_t>(((value - 3601) % 3600) + 1);
  return static_cast<uint16_t>(value);
}

// NaN fails both range tests, so it needs its own check before lround. The straight-line radius of
// 327.67 ft meets the upper limit and becomes 0x7FFF.
int16_t turn_radius_field(double radius_ft) {
  if (radius_ft >= kFixRadiusLimitFt) return 0x7FFF;
  if (radius_ft < -kFixRadiusLimitFt) return -32767;
  if (std::isnan(radius_ft)) return 0;
  return static_cast<int16_t>(std::lround(radius_ft * 100.0));
}

// Radius is speed over turn rate, with degrees turned into radians and the sign reversed: 10 ft/s
// at 5 degrees/s gives about -114.6 ft. The test for 0 keeps the division defined.
double fix_turn_radius_ft(const PlanterLocationRecord& record, double speed_fps) {
  if ((record.flags & kLocationTurnRateValid) == 0) return 0.0;
  if (record.turn_rate_dps == 0.0f) return kStraightRadiusFt;
  return speed_fps / record.turn_rate_dps * (-180.0 / M_PI);
}

// 5 mph is 7.33 ft/s and gives 73; from about 17.4 mph the byte stays at 255.
uint8_t load_speed_field(float speed_mph) {
  const double tenths = std::round(speed_mph * 10.0 / kFixMphPerFps);
  if (!(tenths > 0.0)) return 0;
  return static_cast<uint8_t>(std::min(tenths, 255.0));
}

void fill_turn_rate(ThreadComm::SrmGpsTime& out, const TurnRateInputs& in) {
  out.fix_time_us = in.fix_time_us;
  uint16_t status = in.secondary_is_auxiliary ? kFixStatusSecondaryAuxiliary : 0;
  // Without the recent bit neither GPS bit is set, so the status then says nothing about validity.
  if ((in.data_mode & kFixDataModeRecent) != 0) status |= in.gps_valid ? kFixStatusGpsValid : kFixStatusGpsInvalid;
  out.status = status;
  out.speed_fps_x100 = gps_speed_field(in.speed_fps);
  out.heading_x100 = gps_heading_field(in.heading_deg);
  out.turn_radius_ft_x100 = turn_radius_field(in.radius_ft);
}

// A running auto-load forces GPS on, even with no accepted reading or with radar only.
uint8_t incab_use_gps(bool autoload_active, bool reading_accepted, bool radar_only) {
  return (autoload_active || (reading_accepted && !radar_only)) ? 1 : 0;
}

void fill_sv_movement(ThreadComm::comm_in_sv_events& out, const SvMovementInputs& in) {
  out.gps_invalid = incab_use_gps(in.autoload_active, in.reading_accepted, in.radar_only) ? 0 : 1;
  out.radar_primary = in.radar_primary ? 1 : 0;
  out.gps_fresh = (in.fix_events & kFixEventsSentences) != 0 ? 1 : 0;
  out.gps_speed_mph = in.speed_mph;
  out.time_us = in.fix_time_us;
  out.distance = in.distance_ft > 0.0f ? static_cast<uint32_t>(std::lround(in.distance_ft * 100.0)) : 0;
  // Rounds to the nearest millisecond, so 1,500 µs gives 2. A negative time gives 0, and one above
  // the limit gives the largest 16-bit value.
  out.elapsed_ms = in.elapsed_us > kFixMaxElapsedUs
                       ? 0xFFFF
                       : static_cast<uint32_t>(std::max<int64_t>(in.elapsed_us + 500, 0) / 1000);
}

void SvCalibrationWords::fill(ThreadComm::comm_in_sv_events& out, int32_t active_id, bool autoload_active,
                              bool three_output_disconnects, int32_t cal_hold, std::span<const uint8_t> row_table) {
  out.creep_speed = 0;
  out.creep_enabled = autoload_active ? 1 : 0;
  out.startup_pwm = active_id == kCalStartupPwm && !three_output_disconnects ? 1 : 0;
  // Set only on the command where the id becomes 2. This relies on one call to fill per command,
  // as previous_id_ is updated at the end of each.
  out.health_check = active_id == kCalQuickLoad && previous_id_ != kCalQuickLoad ? 1 : 0;
  out.disable_sensor = active_id >= kCalRowWords && active_id <= kCalLastSensorTest ? 1 : 0;
  out.swath_calibration = active_id == kCalRowWords ? static_cast<uint8_t>(cal_hold) : 0;
  for (int row = 0; row < kRowWords; ++row) {
    // Rows past the end of a short table are written as 0.
    const bool on = active_id == kCalRowWords && row < static_cast<int>(row_table.size()) && row_table[row] == 1;
    out.max_pwm[row] = on ? 1 : 0;
  }
  previous_id_ = active_id;
}

void fill_motor_control(ThreadComm::comm_in_srm_motor_control& out, const AutoloadState& autoload, int load_state,
                        int64_t fix_time_us) {
  const int32_t id = autoload.cal_id;
  out.fix_time_us = fix_time_us;
  out.header = static_cast<uint8_t>(load_state & 0x0F);
  out.load_speed = load_speed_field(autoload.speed);
  // Ids 21 to 26 clear the drive mask, and the masks below pick what is tested: id 22 passes on
  // the insecticide rows, id 24 sets all sections of the chosen product alone. Any other id leaves
  // all drives on and those masks 0.
  out.drive_mask = id >= kCalFirstDriveTest && id <= kCalLastDriveTest ? 0 : ~uint64_t{0};
  out.calibration_rows = id >= kCalFirstDriveTest && id <= kCalLastRowTest ? autoload.insecticide_rows : 0;
  const bool kdose_test = id >= kCalFirstKdoseTest && id <= kCalLastDriveTest;
  for (int product = 0; product < ThreadComm::kSrmKdoseProducts; ++product) {
    out.kdose[product].section_mask = kdose_test && autoload.kdose_product == product ? ~uint64_t{0} : 0;
  }
}
