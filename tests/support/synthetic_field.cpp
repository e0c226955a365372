/*
 * Simulates a planter driving back and forth over a field and writes the drive as a field map
 * file. Each location index is turned into seconds, then metres travelled along a serpentine path,
 * then a pose, and from that pose into one data set with the location and the sensor records that
 * the plan asks for. The data sets are appended in index order, because the fractions of seeds not
 * yet dropped pass from one to the next. Callers can also ask for the speed, load bits and planted
 * distance that the same plan implies, to compare with what is read back.
 */
#include "support/synthetic_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/row_unit_data_message.h"
#include "config/planter/row_flags.h"
#include "config_manager/data_file_configuration.h"
#include "fieldmap/field_map_file_names.h"
#include "fieldmap/field_map_header_info.h"
#include "fieldmap/field_map_record.h"
#include "support/recording_config_manager.h"
#include "support/scoped_live_field.h"

namespace {

using veltrin::protobuf::FieldMapDataSet;
using veltrin::protobuf::SystemLocationData;

constexpr double kSynthMetersPerMph = 0.44704;
constexpr double kSynthMetersPerFoot = 0.3048;
constexpr double kSynthSquareMetersPerAcre = 4046.8564224;
// Used directly for latitude; for longitude synth_location scales it by the cosine of the start
// latitude.
constexpr double kSynthMetersPerDegree = 111'320.0;
constexpr int kSynthConnectorRows = 16;  // a type-0 planter wires its rows to the connectors in sixteens
constexpr uint32_t kSynthRowModuleSource = 10;
// A row module numbers a sequence every 100 ms and sends its seed, status
// and row-unit data every second one.
constexpr uint32_t kSynthModuleSequenceMs = 100;
// The row modules' speed source code of the GPS speed.
constexpr uint32_t kSynthGpsSpeedSource = 1;
constexpr uint32_t kSynthFixQuality = 2;
constexpr uint32_t kSynthSatellites = 12;
constexpr uint32_t kSynthHdopX10 = 9;
constexpr int32_t kSynthAltitudeX10 = 2'850;

// Where the planter is after travelling a distance: metres east and north
// of the start, heading in degrees, and whether it plants there.
struct SynthPose {
  double east_m;
  double north_m;
  double heading_deg;
  bool planting;
};

// Folds the distance into laps of one straight pass and one half-circle turn. Even passes run
// north, odd ones south, and each lies one working width east of the last. With 16 rows, no
// overlap and 0.75 m spacing the width is 12 m and the turn's radius 6 m, so a 100 m pass makes a
// lap of about 118.85 m, and 130 m travelled is 11.15 m into pass 1, heading south. The working
// width must be above zero, since the turn divides by the radius.
SynthPose synth_pose(const SyntheticFieldPlan& plan, double travelled_m) {
  const double width = (plan.rows - plan.overlap_rows) * plan.row_spacing_m;
  const double radius = width / 2;
  const double turn = std::numbers::pi * radius;
  const double lap = plan.pass_length_m + turn;
  const double pass = std::floor(travelled_m / lap);
  const double along = travelled_m - pass * lap;
  const bool northward = std::fmod(pass, 2.0) == 0.0;
  const double east = pass * width;
  if (along < plan.pass_length_m) {
    return {east, northward ? along : plan.pass_length_m - along, northward ? 0.0 : 180.0, true};
  }
  // The angle grows from 0 to pi over the turn, so the east offset grows from 0 to twice the
  // radius, which is exactly where the next pass begins.
  const double angle = (along - plan.pass_length_m) / radius;
  const double degrees = angle * 180.0 / std::numbers::pi;
  if (northward) {
    return {east + radius - radius * std::cos(angle), plan.pass_length_m + radius * std::sin(angle), degrees, false};
  }
  // The turn at the south end bulges below the start line, so north goes negative, and the heading
  // swings from 180 back through 90 to 0.
  return {east + radius - radius * std::cos(angle), -radius * std::sin(angle), 180.0 - degrees, false};
}

// The time between two seeds of a row at the plan's speed and population, in
// milliseconds, as the display reports it with its new seeds.
uint32_t synth_nominal_seed_time_ms(const SyntheticFieldPlan& plan) {
  // At 5 mph, 34,000 seeds per acre and 0.762 m rows this gives 2.2352 m/s, about 6.40 seeds per
  // metre and 14.3 per second, so 70 ms. A plan with no speed or no population returns 0 instead
  // of dividing by zero.
  const double speed_mps = plan.speed_mph_x1000 / 1000.0 * kSynthMetersPerMph;
  const double seeds_per_m = plan.seeds_per_acre / kSynthSquareMetersPerAcre * plan.row_spacing_m;
  const double seeds_per_s = seeds_per_m * speed_mps;
  return seeds_per_s > 0 ? static_cast<uint32_t>(std::lround(1000.0 / seeds_per_s)) : 0;
}

double synth_plan_speed_mps(const SyntheticFieldPlan& plan) {
  return plan.speed_mph_x1000 / 1000.0 * kSynthMetersPerMph;
}

// One stop-and-go cycle's phases, in seconds: standstill, start, drive, stop.
struct SynthCycle {
  double speed_mps;
  double accel_mps2;
  double stand_s;
  double start_s;
  double drive_s;
  // The start time counts twice because the stop takes as long as the start.
  double length_s() const { return stand_s + 2 * start_s + drive_s; }
};

// A pass and the headland turn after it, in metres.
double synth_lap_m(const SyntheticFieldPlan& plan) {
  const double width = (plan.rows - plan.overlap_rows) * plan.row_spacing_m;
  return plan.pass_length_m + std::numbers::pi * width / 2;
}

// Derives the phases from the plan. An acceleration of 0 gives ramps of no length, so the speed
// jumps. When drive_laps is set it replaces the plan's drive_s, chosen so that one cycle, ramps
// included, covers that many laps; if the ramps alone already cover more, the drive phase is 0 s.
SynthCycle synth_cycle(const SyntheticFieldPlan& plan) {
  const double speed = synth_plan_speed_mps(plan);
  const double accel = plan.accel_ft_s2 * kSynthMetersPerFoot;
  const double start_s = accel > 0 ? speed / accel : 0.0;
  double drive_s = plan.drive_s;
  if (plan.drive_laps > 0 && speed > 0) {
    // The start and the stop each cover half their time at full speed.
    drive_s = std::max(0.0, (plan.drive_laps * synth_lap_m(plan) - speed * start_s) / speed);
  }
  return {speed, accel, plan.stand_s, start_s, drive_s};
}

// The distance travelled in metres seconds into the recording.
double synth_travelled_m(const SyntheticFieldPlan& plan, double seconds) {
  // Without stop-and-go the distance is plain speed times time, and the cycle is not computed.
  if (!plan.stop_and_go) return synth_plan_speed_mps(plan) * seconds;
  const SynthCycle c = synth_cycle(plan);
  const double ramp_m = c.speed_mps * c.start_s / 2;
  const double cycle_m = 2 * ramp_m + c.speed_mps * c.drive_s;
  // Whole cycles are taken out first, then the standstill, so t is negative while the planter
  // still stands and none of the phases below adds anything. The cycle must last longer than 0 s,
  // since the time is divided by it.
  const double cycles = std::floor(seconds / c.length_s());
  double t = seconds - cycles * c.length_s() - c.stand_s;
  double within = 0.0;
  // Each phase adds its distance up to its own length, then t moves on to the next phase. Take 2
  // m/s reached at 1 m/s2, 5 s standing and 10 s driving: a cycle is 19 s and 24 m. At 27 s one
  // cycle is done and t is 3, so the start adds 2 m, the drive 2 m, and the result is 28 m.
  if (t > 0) within += std::min(t, c.start_s) * std::min(t, c.start_s) * c.accel_mps2 / 2;
  t -= c.start_s;
  if (t > 0) within += c.speed_mps * std::min(t, c.drive_s);
  t -= c.drive_s;
  if (t > 0)
    within += c.speed_mps * std::min(t, c.start_s) - std::min(t, c.start_s) * std::min(t, c.start_s) * c.accel_mps2 / 2;
  // This must stay the integral of synthetic_speed_mps: a phase changed in one has to change in
  // the other, or the recorded positions and speeds drift apart.
  return cycles * cycle_m + within;
}

// Builds the location record for one index. The monotonic and GPS clocks start at different values
// but advance by the same whole number of microseconds, for example 200,000 at 5 locations per
// second. The rate must not be 0.
SystemLocationData synth_location(const SyntheticFieldPlan& plan, int index, const SynthPose& pose,
                                  const std::vector<uint32_t>& new_seeds) {
  const int64_t period_us = 1'000'000 / plan.locations_per_s;
  SystemLocationData location;
  location.set_monotonic_time_usec(plan.start_monotonic_us + static_cast<uint64_t>(index * period_us));
  auto& gps = *location.mutable_gps();
  gps.set_gps_time_usec(plan.start_gps_time_us + index * period_us);
  gps.set_data_frequency(static_cast<uint32_t>(plan.locations_per_s));
  gps.set_fix_quality(kSynthFixQuality);
  gps.set_satellite_count(kSynthSatellites);
  gps.set_hdop_x10(kSynthHdopX10);
  const double latitude = plan.start_latitude + pose.north_m / kSynthMetersPerDegree;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 55,660 m,
  // so 10 m east is about 0.00018 degrees. The start latitude is used for the whole field, which
  // keeps a pass on one longitude.
  const double longitude =
      plan.start_longitude +
      pose.east_m / (kSynthMetersPerDegree * std::cos(plan.start_latitude * std::numbers::pi / 180.0));
  gps.mutable_location()->set_latitude(latitude);
  gps.mutable_location()->set_longitude(longitude);
  const double seconds = static_cast<double>(index) / plan.locations_per_s;
  const auto speed_mph_x1000 =
      plan.stop_and_go
          ? static_cast<uint32_t>(std::lround(synthetic_speed_mps(plan, seconds) / kSynthMetersPerMph * 1000.0))
          : plan.speed_mph_x1000;
  gps.set_speed_x1000(static_cast<int32_t>(speed_mph_x1000));
  gps.set_heading_x10(static_cast<int32_t>(std::lround(pose.heading_deg * 10.0)) % 3600);
  gps.set_altitude_x10(kSynthAltitudeX10);
  location.mutable_status()->set_system_planting(pose.planting);
  location.set_radar_speed_x1000(speed_mph_x1000);
  for (uint32_t seeds : new_seeds) location.add_row_new_seeds(seeds);
  // The value is a time between seeds in milliseconds, not a distance, and the field stays unset
  // in the headland turns.
  if (pose.planting) location.set_planter_nominal_spacing(synth_nominal_seed_time_ms(plan));
  // One bit per row: 16 rows give 0xFFFF. Shifting a 64-bit value by 64 is undefined, so planters
  // of 64 rows or more take all ones directly.
  const uint64_t all_rows = plan.rows >= 64 ? ~uint64_t{0} : (uint64_t{1} << plan.rows) - 1;
  location.set_swath_physical_commanded(all_rows);
  // In a turn the rows stay commanded but none plants, so the two masks differ there.
  location.set_swath_physical_planting(pose.planting ? all_rows : 0);
  return location;
}

// Fills one row's entry. The seed counts are those the caller worked out, while the population is
// the plan's own figure and is not computed from them. It drops to 0 in turns and for the failed
// row.
void synth_seed_row(veltrin::protobuf::RowSeedData& record, int row, uint32_t seeds, bool planting,
                    const SyntheticFieldPlan& plan, uint32_t period_ms) {
  auto& detail = *record.add_row();
  detail.set_planter_row(row);
  detail.set_seed_pulses(seeds);
  detail.set_new_seeds(seeds);
  detail.set_new_seed_time_msec(period_ms);
  detail.set_population(planting && row != plan.failed_row ? plan.seeds_per_acre : 0);
  detail.set_spacing_sri_x10(planting ? 40 : -1);
  detail.set_row_planting(planting);
  // The failed row carries its fail state in turns as well, and during a pass it still reports
  // itself as planting, with no seeds and no population.
  if (row == plan.failed_row) detail.set_row_fail_state(1);
  // Set only when not 0: the shipped file's records stay as they were.
  if (!planting) return;
  if (plan.skips_pct_x10 != 0) detail.set_skips_pct_x10(plan.skips_pct_x10);
  if (plan.doubles_pct_x10 != 0) detail.set_doubles_pct_x10(plan.doubles_pct_x10);
  if (plan.moderate_pct_x10 != 0) detail.set_misplaced_moderate_pct_x10(plan.moderate_pct_x10);
  if (plan.severe_pct_x10 != 0) detail.set_misplaced_severe_pct_x10(plan.severe_pct_x10);
}

constexpr uint32_t kSynthFlowSensor = 13;
constexpr uint32_t kSynthPressureSensor = 12;
// A row module's load pin reads 12 bits.
constexpr uint32_t kSynthPinFullScale = 0xFFF;

// A sensor row outside the planter, such as -1, counts as no sensor.
bool synth_has_liquid_sensor(const SyntheticFieldPlan& plan) {
  const auto in_planter = [&plan](int row) { return row >= 0 && row < plan.rows; };
  return in_planter(plan.flow_sensor_row) || in_planter(plan.pressure_sensor_row);
}

constexpr uint32_t kSynthLiftSwitch = 3;
constexpr uint32_t kSynthVacuumSensor = 1;

bool synth_row_in(const std::vector<int>& rows, int row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// A row gets a load sensor in one of three ways: it is among the first load_sensor_rows, it is
// listed in load_rows, or it is the broken one, which needs no listing of its own.
bool synth_has_load_sensor(const SyntheticFieldPlan& plan, int row) {
  return row >= 0 && row < plan.rows &&
         (row < plan.load_sensor_rows || synth_row_in(plan.load_rows, row) || row == plan.broken_load_row);
}

bool synth_has_aux_sensor(const SyntheticFieldPlan& plan, int row) {
  return row >= 0 && row < plan.rows && synth_row_in(plan.aux_rows, row);
}
// The lift switch's reading: well below half its span lowered, well above lifted.
constexpr uint32_t kSynthLoweredMv = 500;
// synth_row_units picks between the two readings by whether the pose is planting, so the switch
// changes state exactly at the ends of the passes.
constexpr uint32_t kSynthLiftedMv = 4'500;

// Whether the row has a row-unit module: a load, flow, AUX or lift sensor.
bool synth_has_row_unit(const SyntheticFieldPlan& plan, int row) {
  return synth_has_load_sensor(plan, row) || synth_has_aux_sensor(plan, row) || row == plan.flow_sensor_row ||
         row == plan.pressure_sensor_row || row == plan.lift_switch_row;
}

// Decides for the plan as a whole whether data sets carry a row-unit record; synth_row_units then
// picks the rows in it. A new kind of row sensor has to be added both here and in
// synth_has_row_unit.
bool synth_has_row_units(const SyntheticFieldPlan& plan) {
  return plan.load_sensor_rows > 0 || !plan.load_rows.empty() || plan.broken_load_row >= 0 || !plan.aux_rows.empty() ||
         synth_has_liquid_sensor(plan) || (plan.lift_switch_row >= 0 && plan.lift_switch_row < plan.rows);
}

// The row-unit modules' readings at the record's time: each load sensor
// the mean load in each of the five sub-intervals and a small spread; the
// flow and pressure sensors their types; the lift switch lowered along the
// passes and lifted in the headland turns.
void synth_row_units(const SyntheticFieldPlan& plan, int index, uint64_t time, uint32_t sequence, bool planting,
                     veltrin::protobuf::RowUnitData& out) {
  constexpr int kSubIntervals = 5;
  constexpr uint32_t kSpreadBits = 20;
  // Compares in indexes: a step at 10 s with 5 locations per second makes index 50 the first with
  // the later load.
  const bool stepped = index >= plan.load_step_s * plan.locations_per_s;
  const uint32_t bits = synthetic_load_bits(plan, stepped ? plan.load_after_lb : plan.load_before_lb);
  out.set_monotonic_time_usec(time);
  out.set_sequence_number(sequence);
  for (int row = 0; row < plan.rows; ++row) {
    // Rows without a module get no entry, so an entry's position is not its row; the planter row
    // set below identifies it.
    if (!synth_has_row_unit(plan, row)) continue;
    const bool load = synth_has_load_sensor(plan, row);
    const bool flow = row == plan.flow_sensor_row;
    const bool lift = row == plan.lift_switch_row;
    auto& detail = *out.add_row();
    detail.set_planter_row(row);
    if (load) {
      // The broken sensor ignores the planned load. On a planter with row modules it reads the
      // pin's full scale, 4095, and otherwise the plan's own bits.
      const uint32_t row_bits = row != plan.broken_load_row             ? bits
                                : synthetic_field_has_row_modules(plan) ? kSynthPinFullScale
                                                                        : plan.broken_load_bits;
      detail.set_down_force_average_bits(row_bits);
      detail.set_down_force_std_dev_bits(kSpreadBits);
      for (int i = 0; i < kSubIntervals; ++i) {
        detail.add_down_force_minimum_bits(row_bits - kSpreadBits);
        detail.add_down_force_too_low_pct(0);
      }
    }
    // An entry has one auxiliary type, so a row given several such sensors reports the first in
    // this order: flow, pressure, lift, AUX. The load above is separate and can share a row with
    // any of them. Flow and pressure set just their type, with no reading.
    if (flow) {
      detail.set_auxiliary_data_type(kSynthFlowSensor);
    } else if (row == plan.pressure_sensor_row) {
      detail.set_auxiliary_data_type(kSynthPressureSensor);
    } else if (lift) {
      detail.set_auxiliary_data_type(kSynthLiftSwitch);
      detail.set_auxiliary_data_mv(planting ? kSynthLoweredMv : kSynthLiftedMv);
    } else if (synth_has_aux_sensor(plan, row)) {
      detail.set_auxiliary_data_type(kSynthVacuumSensor);
      detail.set_auxiliary_data_mv(plan.aux_sensor_mv);
    }
  }
}

// The eight event status bytes of a row module with one SRM event code set:
// bit b of byte i stands for code 900 + 8 i + b.
std::string synth_srm_event_status(int32_t code) {
  std::string bytes(8, '\0');
  const int32_t offset = code - 900;
  // Code 913 has offset 13, so byte 1 gets bit 5, 0x20. Codes outside 900 to 963 have no bit here
  // and leave the eight bytes at zero.
  if (offset >= 0 && offset < 64) bytes[static_cast<std::size_t>(offset / 8)] = static_cast<char>(1u << (offset % 8));
  return bytes;
}

// One kDose HD product's record: the pump module and one section per row,
// each dispensing at the line pressure with a steady flow and pressure and
// nothing recorded of its flow (the simulated modules report the commanded
// one) unless its row failed.
veltrin::protobuf::kDoseData synth_kdose(const SyntheticFieldPlan& plan, uint64_t time, uint32_t sequence) {
  using veltrin::protobuf::kDoseData;
  constexpr uint32_t kSupplyVolts_x10 = 135;
  constexpr uint32_t kPumpPressure = 30;
  constexpr uint32_t kSectionPressure = 25;
  constexpr uint32_t kFlowStability = 98;  // percent
  constexpr uint32_t kPressureStability = 99;
  kDoseData record;
  record.set_monotonic_time_usec(time);
  record.set_sequence_number(sequence);
  auto& product = *record.add_product();
  auto& pump = *product.mutable_module();
  pump.set_status(kDoseData::KDOSE_DISPENSING_STABLE);
  pump.set_pressure(kPumpPressure);
  pump.set_voltage_supply_x10(kSupplyVolts_x10);
  pump.set_flow_stability(kFlowStability);
  pump.set_pressure_stability(kPressureStability);
  for (int row = 0; row < plan.rows; ++row) {
    // Every row gets a section, in row order, since a section carries no row number.
    auto& section = *product.add_section();
    section.set_status(kDoseData::KDOSE_DISPENSING_STABLE);
    section.set_voltage_supply_x10(kSupplyVolts_x10);
    section.set_pressure(kSectionPressure);
    section.set_flow_stability(kFlowStability);
    section.set_pressure_stability(kPressureStability);
    // A failed product marks all its sections; otherwise just the failed row's is marked. The
    // statuses stay at stable dispensing either way.
    section.set_row_fail_active(plan.kdose_product_failed || row == plan.kdose_failed_row);
  }
  return record;
}

// The Nimbrel module's record at a time: a running compressor on a full
// tank, the down and lift circuits at their targets, and the hour counters.
veltrin::protobuf::NimbrelData synth_nimbrel(const SyntheticFieldPlan& plan, int index, uint64_t time) {
  constexpr double kSecondsPerHour = 3600.0;
  veltrin::protobuf::NimbrelData record;
  record.set_monotonic_time_usec(time);
  record.set_control_present(true);
  record.set_compressor_running(true);
  record.set_down_pressure_target(40);
  record.set_lift_pressure_target(10);
  record.set_tank_pressure_x10(1'300);
  record.set_down_pressure_x10(400);
  record.set_lift_pressure_x10(100);
  record.set_compressor_duty_cycle_x10(250);
  record.set_down_force_duty_cycle_x10(120);
  record.set_lift_force_duty_cycle_x10(60);
  record.set_voltage_x10(135);
  record.set_compressor_voltage_x10(132);
  record.set_compressor_temperature_x10(850);
  record.set_force_target(250);
  // The counters start from the plan's hours and run on with the recording, through standstills
  // and turns too. From 12.3 h, index 9,000 at 5 locations per second is half an hour later: 12.8
  // h, stored as 128.
  const double hours =
      plan.nimbrel_planting_hours + index / static_cast<double>(plan.locations_per_s) / kSecondsPerHour;
  const auto hours_x10 = static_cast<uint32_t>(std::lround(hours * 10.0));
  // Totals that round to less than a tenth of an hour leave all four counters unset instead of
  // storing 0.
  if (hours_x10 >= 1) {
    record.set_planting_hours_x10(hours_x10);
    record.set_auto_control_hours_x10(hours_x10);
    record.set_stable_tank_hours_x10(hours_x10);
    record.set_stable_control_hours_x10(hours_x10);
  }
  return record;
}

// The row modules' status record: one entry per module, the head module
// first, then the module of each row, each driving by the GPS speed.
veltrin::protobuf::SrmData synth_srm_status(const SyntheticFieldPlan& plan, uint64_t time, uint32_t sequence,
                                            double speed_mps) {
  veltrin::protobuf::SrmData srm;
  srm.set_monotonic_time_usec(time);
  srm.set_sequence_number(sequence);
  const auto ground_speed_x100 = static_cast<uint32_t>(std::lround(speed_mps * 100.0));
  // There is one entry more than there are rows, because the head module takes entry 0. Row r is
  // therefore entry r + 1, and an event on row 3 goes into entry 4.
  for (int module = 0; module <= plan.rows; ++module) {
    auto& details = *srm.add_srm();
    details.set_speed_source(kSynthGpsSpeedSource);
    details.set_ground_speed_x100(ground_speed_x100);
    if (plan.srm_event_row >= 0 && module == plan.srm_event_row + 1)
      details.set_event_status(synth_srm_event_status(plan.srm_event_code));
  }
  return srm;
}

// The row drives' record of a planter whose failed row's drive stands
// with a motor fault; the entries of the rows before it record nothing.
veltrin::protobuf::kRotorData synth_failed_drive(const SyntheticFieldPlan& plan, uint64_t time, uint32_t sequence) {
  veltrin::protobuf::kRotorData record;
  record.set_monotonic_time_usec(time);
  record.set_sequence_number(sequence);
  // Entries are matched to rows by position, so empty ones pad the record up to the failed row:
  // for row 2, two empty entries and then the fault. The caller checks that failed_row is not
  // negative.
  for (int row = 0; row < plan.failed_row; ++row) record.add_row();
  auto& drive = *record.add_row();
  drive.set_krotor_state(0);
  drive.set_motor_commanded_rps_x100(0);
  drive.set_motor_actual_rps_x100(0);
  drive.set_motor_ok(false);
  return record;
}

// Builds the whole data set for one index. seed_carry holds each row's fraction of a seed between
// calls, so the calls must come in index order, once per index, with the same vector.
FieldMapDataSet synth_record(const SyntheticFieldPlan& plan, int index, std::vector<double>& seed_carry) {
  const double period_s = 1.0 / plan.locations_per_s;
  const double speed_mps = plan.stop_and_go ? synthetic_speed_mps(plan, period_s * index) : synth_plan_speed_mps(plan);
  const SynthPose pose =
      synth_pose(plan, plan.stop_and_go ? synth_travelled_m(plan, period_s * index) : speed_mps * period_s * index);
  const double seeds_per_m = plan.seeds_per_acre / kSynthSquareMetersPerAcre * plan.row_spacing_m;

  std::vector<uint32_t> new_seeds(static_cast<std::size_t>(plan.rows), 0);
  if (pose.planting) {
    for (int row = 0; row < plan.rows; ++row) {
      if (row == plan.failed_row) continue;
      // Each row drops its seeds a little apart from its neighbours.
      seed_carry[row] += seeds_per_m * speed_mps * period_s * (1.0 + 0.02 * ((row % 5) - 2));
      // Whole seeds are reported and the rest is kept, so rounding does not add up over a pass. At
      // 2.862 seeds per record a row reports 2 and keeps 0.862, then reports 3 and keeps 0.724.
      // The factor above spreads the rows from 4 percent below the plan to 4 percent above.
      new_seeds[row] = static_cast<uint32_t>(seed_carry[row]);
      seed_carry[row] -= new_seeds[row];
      // The heavy row's count is replaced after the carry is settled, so its carry runs on as for
      // a normal row. A row that is also the failed one was skipped earlier and stays at 0.
      if (row == plan.heavy_row) new_seeds[row] = plan.heavy_row_seeds;
    }
  }

  FieldMapDataSet set;
  *set.add_location() = synth_location(plan, index, pose, new_seeds);
  // The other records take their time from the location, so all records of a set share one
  // timestamp.
  const uint64_t time = set.location(0).monotonic_time_usec();
  const auto sequence = static_cast<uint32_t>(index);
  const auto period_ms = static_cast<uint32_t>(1000 / plan.locations_per_s);
  // Converts the location index to the modules' 100 ms numbering: at 5 locations per second the
  // period is 200 ms, so index 3 becomes sequence 6.
  const uint32_t module_sequence = sequence * period_ms / kSynthModuleSequenceMs;
  if (synth_has_row_units(plan))
    synth_row_units(plan, index, time, module_sequence, pose.planting, *set.add_row_units());
  // The Nimbrel record comes once a second, on the first location of each second.
  if (plan.nimbrel && index % plan.locations_per_s == 0) *set.add_nimbrel() = synth_nimbrel(plan, index, time);
  // With row modules a single seed record covers all rows, and the function returns before the
  // connector records below. The kDose and row drive records are added in this branch alone, so a
  // plan without row modules gets neither.
  if (synthetic_field_has_row_modules(plan)) {
    auto& seeds = *set.add_seeds();
    seeds.set_monotonic_time_usec(time);
    seeds.set_sequence_number(module_sequence);
    seeds.set_source_index(kSynthRowModuleSource);
    for (int row = 0; row < plan.rows; ++row)
      synth_seed_row(seeds, row, new_seeds[row], pose.planting, plan, period_ms);
    *set.add_srm() = synth_srm_status(plan, time, module_sequence, speed_mps);
    if (plan.kdose_hd) *set.add_kdose() = synth_kdose(plan, time, module_sequence);
    if (plan.failed_row >= 0) *set.add_krotor() = synth_failed_drive(plan, time, module_sequence);
    return set;
  }
  // Without row modules a status record appears just to carry a planned event.
  if (plan.srm_event_row >= 0) *set.add_srm() = synth_srm_status(plan, time, module_sequence, speed_mps);
  // Rounds up, so 24 rows need two connectors: source 0 carries rows 0 to 15 and source 1 rows 16
  // to 23.
  const int connectors = (plan.rows + kSynthConnectorRows - 1) / kSynthConnectorRows;
  for (int connector = 0; connector < connectors; ++connector) {
    auto& seeds = *set.add_seeds();
    seeds.set_monotonic_time_usec(time);
    seeds.set_sequence_number(sequence);
    seeds.set_source_index(static_cast<uint32_t>(connector));
    const int last = std::min(plan.rows, (connector + 1) * kSynthConnectorRows);
    for (int row = connector * kSynthConnectorRows; row < last; ++row) {
      synth_seed_row(seeds, row, new_seeds[row], pose.planting, plan, period_ms);
    }
  }
  return set;
}

veltrin::config::PlanterConfig synth_planter(const SyntheticFieldPlan& plan) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(plan.rows));
  config.mutable_planter()->set_type(
      static_cast<veltrin::config::PlanterConfig::Planter::PlanterType>(plan.planter_type));
  config.mutable_planter()->set_drive_system(
      static_cast<veltrin::config::PlanterConfig::Planter::DriveSystem>(plan.drive_system));
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(
      static_cast<veltrin::config::PlanterConfig::PlanterSensors::Seed::SeedMode>(plan.seed_mode));
  // Load entries are positional, so they run from row 0 to the last row with a sensor, with the
  // rows between disabled. Sensors on rows 0 and 5 give six entries, four of them disabled; with
  // no sensor there are no entries.
  int last_load_row = -1;
  for (int row = 0; row < plan.rows; ++row) {
    if (synth_has_load_sensor(plan, row)) last_load_row = row;
  }
  for (int row = 0; row <= last_load_row; ++row) {
    auto& sensor = *config.mutable_sensors()->mutable_load()->add_row();
    sensor.set_enabled(synth_has_load_sensor(plan, row));
    sensor.set_gain(plan.load_gain);
    sensor.set_zero_offset(plan.load_zero_offset);
  }
  return config;
}

}  // namespace

// Either the drive system or the seed mode can bring in row modules. The answer selects the layout
// of the records as well as the scale of the load bits, so both follow from this one test.
bool synthetic_field_has_row_modules(const SyntheticFieldPlan& plan) {
  using Planter = veltrin::config::PlanterConfig::Planter;
  return plan.drive_system == Planter::DRIVE_SYSTEM_KROTOR || plan.drive_system == Planter::DRIVE_SYSTEM_KSORT ||
         plan.drive_system == Planter::DRIVE_SYSTEM_WPRISM ||
         plan.seed_mode == veltrin::config::PlanterConfig::PlanterSensors::Seed::SEED_MODE_SRM;
}

double synthetic_speed_mps(const SyntheticFieldPlan& plan, double seconds) {
  if (!plan.stop_and_go) return synth_plan_speed_mps(plan);
  const SynthCycle c = synth_cycle(plan);
  // Time since the current standstill ended; zero or less means the planter still stands.
  const double t = seconds - std::floor(seconds / c.length_s()) * c.length_s() - c.stand_s;
  if (t <= 0) return 0.0;
  if (t < c.start_s) return c.accel_mps2 * t;
  if (t <= c.start_s + c.drive_s) return c.speed_mps;
  // Slows at the rate of the start. The lower bound keeps rounding at the very end of the stop
  // from giving a speed below zero, which could not be stored in the unsigned speed fields.
  return std::max(0.0, c.speed_mps - c.accel_mps2 * (t - c.start_s - c.drive_s));
}

uint32_t synthetic_load_bits(const SyntheticFieldPlan& plan, double load_lb) {
  if (!synthetic_field_has_row_modules(plan)) {
    // Turns pounds back into raw bits: with a zero offset of 100 and a gain of 0.5 lb per bit, 200
    // lb reads 500.
    return static_cast<uint32_t>(std::lround(plan.load_zero_offset + load_lb / plan.load_gain));
  }
  // A row module's load pin reads bits above its own zero at its own gain,
  // which the display sets from the row's counts calibration.
  const double zero_bits = row_unit_module_zero_offset(plan.load_zero_offset);
  const double gain = row_unit_module_gain(plan.load_gain);
  // Loads beyond the pin's range stick at 0 or 4095.
  return static_cast<uint32_t>(std::clamp(std::lround(zero_bits + load_lb / gain), 0L, long{kSynthPinFullScale}));
}

// Adds up the steps that begin on a pass, over the same indexes as synthetic_field_records. A step
// that begins on a pass counts in full even if it ends in the turn: with 4 m steps on a 10 m pass,
// the steps from 0, 4 and 8 m give 12 m.
double synthetic_planted_distance_ft(const SyntheticFieldPlan& plan) {
  const double period_s = 1.0 / plan.locations_per_s;
  const double step_m = synth_plan_speed_mps(plan) / plan.locations_per_s;
  const int count = plan.duration_s * plan.locations_per_s;
  double planted_m = 0.0;
  for (int index = 0; index < count; ++index) {
    if (!plan.stop_and_go) {
      if (synth_pose(plan, step_m * index).planting) planted_m += step_m;
      continue;
    }
    const double at = synth_travelled_m(plan, period_s * index);
    // Under stop-and-go the steps differ in length, so each is measured as a difference of
    // travelled distances, which is 0 while the planter stands.
    if (synth_pose(plan, at).planting) planted_m += synth_travelled_m(plan, period_s * (index + 1)) - at;
  }
  return planted_m / kSynthMetersPerFoot;
}

std::string synthetic_field_records(const SyntheticFieldPlan& plan) {
  std::string records;
  // The carry starts at zero on each call, so one call's records do not depend on an earlier one.
  std::vector<double> seed_carry(static_cast<std::size_t>(std::max(plan.rows, 0)), 0.0);
  const int count = plan.duration_s * plan.locations_per_s;
  for (int index = 0; index < count; ++index) append_field_map_record(synth_record(plan, index, seed_carry), records);
  return records;
}

bool write_synthetic_field(const std::string& path, const SyntheticFieldPlan& plan) {
  // Both scoped objects must outlive the writing of the configuration block, so they are held
  // until the function returns.
  ScopedConfigManager manager(synth_planter(plan));
  ScopedLiveField live_field;  // the configuration block is written only while a field is live
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  FieldMapHeaderInfo header;
  auto field = std::make_shared<veltrin::protobuf::FieldConfig>();
  field->set_name("Simulated field");
  header.field_config = field;
  // Flags the rows that have a row-unit module. The header's array has a fixed number of places,
  // so rows past its end are left out.
  for (int row = 0; row < std::min(plan.rows, static_cast<int>(header.row_unit_modules.size())); ++row) {
    if (synth_has_row_unit(plan, row)) header.row_unit_modules.at(static_cast<std::size_t>(row)) = 1;
  }
  const std::string records = synthetic_field_records(plan);
  // The parts are written in file order, and the first one that fails stops the rest; what was
  // written by then stays on disk.
  const bool written =
      write_field_map_title(file.get(), FieldMapFileKind::kRecords) &&
      ThreadComm::write_log_config_info(file.get(), nullptr, header.row_unit_modules.data(), header) == 1 &&
      std::fputs("[Data]\n", file.get()) >= 0 &&
      std::fwrite(records.data(), 1, records.size(), file.get()) == records.size();
  // Buffered data may reach the disk only at the close, so its result counts too. release() keeps
  // the pointer from closing the file a second time, and the close stands first in the condition
  // so that it also runs after a failed write.
  return std::fclose(file.release()) == 0 && written;
}
