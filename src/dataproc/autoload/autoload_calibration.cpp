// The running calibration or test: its start and stop, and the speeds,
// rates and motor settings it imposes on the rate controllers, ramped over
// the calibration's calibration_ramp time.
#include <algorithm>
#include <cinttypes>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_ids.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr float kAutoloadCalPowerTestSpeedMph = 7.0f;
constexpr uint32_t kAutoloadCalHighPopulationSeedsPerRev = 108;
constexpr double kAutoloadCalHighPowerTestPopulation = 150000.0;
constexpr double kAutoloadCalLowPowerTestPopulation = 30000.0;
constexpr int kAutoloadCalMaxMotorDistance = 65535;
constexpr double kAutoloadCalElectricDistanceScale = 10000.0;  // ten-thousandths of a foot
constexpr double kAutoloadCalDistanceScale = 100.0;            // hundredths of a foot
constexpr int64_t kAutoloadCalModeChangeAfterUs = 2'000'000;
constexpr int kAutoloadCalMotorCalibrationId = 12;
constexpr int kAutoloadCalPowerTestId = 5;

bool calibration_debug_on() { return opt::d_planter_control != 0 || opt::d_detailed_log != 0; }

// From present towards target by elapsed / ramp_time, never past the target;
// the target itself once the calibration_ramp is over or without one.
float calibration_ramp(float present, float target, float elapsed, float ramp_time) {
  // A ramp_time of 0 must return here because it is the divisor below. present is the caller's
  // current value, so a straight ramp needs ramp_time to be the time still left, as
  // count_down_ramp keeps it: from 2 to 4 with 2 s left, 0.5 s gives 2.5; with 1.5 s left, the
  // next 0.5 s gives 3.
  if (ramp_time == 0.0f || elapsed > ramp_time || present == target) return target;
  const float value = present + (target - present) * elapsed / ramp_time;
  return target > present ? std::min(value, target) : std::max(value, target);
}

// A motor distance from a speed in feet per second and a motor speed, at
// most 65535 (also when not a number).
int calibration_motor_distance_for(double feet_per_second, double revolutions_per_second, double scale) {
  // Feet per second over revolutions per second is feet per revolution; the 0.5 rounds a positive
  // result, since the cast truncates. At 3 mph, or 4.4 ft/s, and 2 revolutions per second this is
  // 2.2 ft: 220 with scale 100, 22000 with 10000.
  const double distance = feet_per_second / revolutions_per_second * scale + 0.5;
  // The negated test also catches not-a-number, and infinity from a motor speed of 0; casting
  // either to int would be undefined.
  if (!(distance < kAutoloadCalMaxMotorDistance)) return kAutoloadCalMaxMotorDistance;
  constexpr double kLowest = std::numeric_limits<int>::min();
  return distance <= kLowest ? std::numeric_limits<int>::min() : static_cast<int>(distance);
}

// Id 5's population: high when the first seeding drive section turns 108
// seeds or more per revolution.
double calibration_power_test_population(const veltrin::config::PlanterConfig& config) {
  // The first seeding section decides alone: 108 seeds per revolution gives 150000, 107 gives
  // 30000.
  for (const DriveSection& section : veltrin::config::active_drive_sections(config)) {
    if (section.state() == DriveSection::VR_DRIVE_STATE_SEEDING) {
      return section.seeds_per_revolution() >= kAutoloadCalHighPopulationSeedsPerRev
                 ? kAutoloadCalHighPowerTestPopulation
                 : kAutoloadCalLowPowerTestPopulation;
    }
  }
  return kAutoloadCalLowPowerTestPopulation;
}

}  // namespace

void Autoload::set_calibration_speed(const CalibrationStart& start) {
  // Cleared for each id, so that an earlier power test's population does not stay when another
  // calibration replaces it without a stop.
  s_.cal_population = 0.0;
  switch (calibration_id_traits(start.cal_id).speed) {
    case CalibrationSpeed::kDefault:
      s_.speed = s_.default_speed;
      break;
    case CalibrationSpeed::kClutchCalibration:
      s_.speed = planter_config().swath_control().clutch_cal_speed();
      break;
    case CalibrationSpeed::kPowerTest:
      s_.speed = kAutoloadCalPowerTestSpeedMph;
      break;
    case CalibrationSpeed::kGivenAboveZero:
      // A speed of 0 counts as not given here, while the next case keeps it: id 8 started with 0
      // runs at the default speed, id 18 stays at 0.
      s_.speed = start.speed > 0.0f ? start.speed : s_.default_speed;
      break;
    case CalibrationSpeed::kGivenAtLeastZero:
      s_.speed = start.speed >= 0.0f ? start.speed : s_.default_speed;
      break;
    case CalibrationSpeed::kGiven:
      s_.speed = start.speed;
      break;
    case CalibrationSpeed::kZero:
      s_.speed = 0.0f;
      break;
  }
  if (start.cal_id == kAutoloadCalPowerTestId) s_.cal_population = calibration_power_test_population(planter_config());
}

// May replace a running calibration without a stop in between. It leaves active alone, and
// row_meter_loading and the selection queries answer 0 until that is set.
void Autoload::start_calibration(const CalibrationStart& start) {
  if (calibration_debug_on()) {
    debug_printf(DLOG_TS "Autoload start_calibration prev_act_cal=%d act_cal=%d ovr=%d\n", get_current_time_us(),
                 s_.cal_id, start.cal_id, start.override);
  }
  s_.override = start.override;
  s_.cal_id = start.cal_id;
  s_.ramp_time = start.ramp_time;
  // Without target rates the array is zeroed, so under override 1 motor_distance ramps down to 0
  // and not to the rates of an earlier start.
  s_.target_rps = start.target_rps != nullptr ? *start.target_rps : AutoloadRowMeterRates{};
  s_.cal_motor_distance = -1;
  s_.kdose_product = -1;
  // A single-meter hybrid counts as a full hybrid while a calibration runs, which lets
  // motor_distance and row_meter_loading serve its second meter; stop_calibration takes this back.
  if (s_.cal_id != 0 && s_.single_meter_hybrid != 0) s_.hybrid_drive = 1;
  set_calibration_speed(start);
  const CalibrationIdTraits traits = calibration_id_traits(s_.cal_id);
  // Both values are per minute here, so the minutes cancel: a default speed of 3 mph is 264
  // ft/min, and 60 rpm gives 4.4 ft per revolution, 440 hundredths or 44000 ten-thousandths.
  // Without a speed above 0 the distance stays -1.
  if (s_.cal_id == kAutoloadCalMotorCalibrationId && start.speed > 0.0f) {
    // The start's speed is the motor's rpm.
    const double feet_per_minute = static_cast<double>(s_.default_speed) * 5280.0 / 60.0;
    s_.cal_motor_distance = calibration_motor_distance_for(
        feet_per_minute, start.speed,
        s_.electric_drive != 0 ? kAutoloadCalElectricDistanceScale : kAutoloadCalDistanceScale);
  }
  if (traits.has(kInsecticideCalibration)) {
    if (start.insecticide_rows != nullptr) {
      // The loop only sets bits, so the mask is cleared first; a null array skips both and keeps
      // the rows selected earlier.
      s_.insecticide_rows = 0;
      for (int row = 0; row < kAutoloadRows; ++row) {
        if ((*start.insecticide_rows)[row] != 0) s_.insecticide_rows |= uint64_t{1} << row;
      }
    }
    s_.insecticide_rpm = start.insecticide_rpm;
    if (calibration_debug_on()) {
      debug_printf(DLOG_TS "Autoload start_calibration INSECTICIDE speed=%g bitmask=%016llXh rpm=%g\n",
                   get_current_time_us(), static_cast<double>(s_.speed),
                   static_cast<unsigned long long>(s_.insecticide_rows), static_cast<double>(s_.insecticide_rpm));
    }
  }
  if (traits.has(kKdoseTest)) {
    s_.kdose_product = start.kdose_product;
    if (start.kdose_target_rate != nullptr) s_.kdose_target_rate = *start.kdose_target_rate;
    if (start.kdose_row_enabled != nullptr) s_.kdose_row_enabled = *start.kdose_row_enabled;
  }
  s_.speed_changed = 1;
  if (calibration_debug_on()) {
    debug_printf(DLOG_TS "Autoload start_calibration speed=%.2f population=%.0f\n", get_current_time_us(),
                 static_cast<double>(s_.speed), s_.cal_population);
  }
  update_load_timing();
  send_state();
}

void Autoload::stop_calibration() {
  if (calibration_debug_on()) {
    debug_printf(DLOG_TS "Autoload stop_calibration prev_act_cal=%d load_act=%d\n", get_current_time_us(), s_.cal_id,
                 s_.active);
  }
  if (s_.active != 0) {
    // Tested before cal_id is cleared below: a stopped calibration plays the alert, a plain load
    // stopped this way does not.
    if (s_.cal_id != 0) outputs_.play_alert();
    s_.done = 1;
    s_.stopped = 1;
  }
  s_.cal_id = 0;
  s_.speed = s_.default_speed;
  s_.speed_changed = 1;
  s_.cal_population = 0.0;
  // With override and cal_id at 0, the leftover target rates, kDose rates and insecticide rows no
  // longer reach the queries below, so they need no clearing.
  s_.override = 0;
  s_.cal_motor_distance = -1;
  s_.kdose_product = -1;
  if (s_.single_meter_hybrid != 0) s_.hybrid_drive = 0;
  update_load_timing();
  send_state();
}

bool Autoload::mode_change_allowed() const {
  // An automatic load refuses a mode change for its whole length. Another load refuses it for its
  // first 2 s, the longest time in which a release may still turn it automatic.
  if (s_.auto_mode != 0) return false;
  return s_.active == 0 || clock_.monotonic_us() - s_.start_time >= kAutoloadCalModeChangeAfterUs;
}

int Autoload::row_meter_loading(int row, int meter) const {
  if (s_.active == 0 || row < 0 || meter < 0 || calibration_id_traits(s_.cal_id).has(kNoDriveLoads)) return 0;
  if (s_.hybrid_drive != 0) {
    if (s_.override == 1) return row < kAutoloadRows && meter < kAutoloadMeters ? 1 : 0;
    // One meter per row at a time: with start_meter 1 the row answers 0 for meter 0 and 1 for
    // meter 1.
    return row < kAutoloadRows && meter == s_.start_meter[row] ? 1 : 0;
  }
  if (s_.electric_drive != 0) return row < kAutoloadRows && meter == 0 ? 1 : 0;
  // Otherwise the row is a drive index.
  return row < kAutoloadDrives && meter == 0 ? s_.drive_loading[row] : 0;
}

int Autoload::insecticide_row_selected(int row) const {
  if (s_.active == 0 || s_.speed <= 0.0f || !calibration_id_traits(s_.cal_id).has(kInsecticideCalibration)) return 0;
  // The range test must precede the shift, since shifting by a negative count or by 64 or more is
  // undefined. With rows 0 and 3 selected the mask is 9, and 9 >> 3 & 1 gives 1 for row 3.
  return row >= 0 && row < kAutoloadRows && (s_.insecticide_rows >> row & 1u) != 0 ? 1 : 0;
}

float Autoload::insecticide_row_rpm(int row) const {
  return insecticide_row_selected(row) != 0 ? s_.insecticide_rpm : -1.0f;
}

int Autoload::kdose_product_selected(int index) const {
  return s_.active != 0 && s_.speed > 0.0f && calibration_id_traits(s_.cal_id).has(kKdoseTest) &&
                 index == s_.kdose_product
             ? 1
             : 0;
}

float Autoload::kdose_rate(int index, int row, float current_rate, float elapsed) const {
  if (s_.override == 0 || index != s_.kdose_product || row < 0 || row >= kAutoloadRows) return -1.0f;
  const float target = s_.kdose_target_rate[row];
  // A row with its flag at 0 takes the target at once and the others ramp: from 4 to 10 gal/acre,
  // 1 s into 3 s, gives 6.
  const float rate =
      s_.kdose_row_enabled[row] == 0 ? target : calibration_ramp(current_rate, target, elapsed, s_.ramp_time);
  if (opt::d_kdose != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Autoload kDose %d %d: %.3f -> %.3f -> %.3f gpa, %.3f / %.3f sec\n", get_current_time_us(),
                 index, row, static_cast<double>(current_rate), static_cast<double>(target), static_cast<double>(rate),
                 static_cast<double>(elapsed), static_cast<double>(s_.ramp_time));
  }
  return rate;
}

int Autoload::motor_distance(int row, int meter, int current_distance, float elapsed) const {
  // Without override 1, every row and meter gets the same distance, which is -1 except during a
  // motor calibration started with a speed above 0.
  if (s_.override != 1) return s_.cal_motor_distance;
  if (row < 0 || row >= kAutoloadRows || meter < 0 || meter >= kAutoloadMeters) return -1;
  if (meter == 1 && s_.hybrid_drive == 0) return -1;
  const double feet_per_second = static_cast<double>(s_.speed) * 5280.0 / 3600.0;
  const double scale = s_.electric_drive != 0 ? kAutoloadCalElectricDistanceScale : kAutoloadCalDistanceScale;
  // The ramp runs on motor speed because the distance is its inverse and would not change evenly.
  // At 3 mph and scale 100 a distance of 220 is 2 revolutions per second; halfway to a target of 4
  // is 3, which returns as 147. A distance of 0 stands for a motor at rest, both here and in the
  // result.
  const float present = current_distance > 0 ? static_cast<float>(feet_per_second / current_distance * scale) : 0.0f;
  const float target = s_.target_rps[row][meter];
  const float ramped = calibration_ramp(present, target, elapsed, s_.ramp_time);
  const int distance = ramped > 0.0f ? calibration_motor_distance_for(feet_per_second, ramped, scale) : 0;
  if (calibration_debug_on()) {
    debug_printf(DLOG_TS "Autoload motor distance index=%d tank=%d %.3fS %.3frps (%dft) -> %.3frps: %.3frps (%dft)\n",
                 get_current_time_us(), row, meter, static_cast<double>(elapsed), static_cast<double>(present),
                 current_distance, static_cast<double>(target), static_cast<double>(ramped), distance);
  }
  return distance;
}

// Stopping at exactly 0 matters because calibration_ramp tests for 0 to return the target.
void Autoload::count_down_ramp(float elapsed) { s_.ramp_time = std::max(0.0f, s_.ramp_time - elapsed); }
