// Liquid and granular drive commands held to the motor's top speed, and the
// insecticide rate of each row at one fix.
#include "dataproc/rate_control/product_rates.h"

#include <algorithm>
#include <cinttypes>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/drive_enables.h"
#include "dataproc/rate_control/prescription_lookahead.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::planting::planter_model::STATE_LOCATION_OK;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr double kProductRatesSquareFeetPerAcre = 43560.0;
constexpr double kProductRatesGranularTravelShare = 0.0625;  // 1/16
constexpr double kProductRatesFluidTravelShare = 0.0078125;  // 1/128
constexpr double kProductRatesMaxDriveCommand = 65535.0;
constexpr double kProductRatesRowDriveCommandScale = 10000.0;  // row drive mode 1: ten-thousandths of a foot
constexpr double kProductRatesSectionCommandScale = 100.0;     // mode 0: hundredths of a foot
constexpr uint16_t kProductRatesDesktopModuleSpeed = 733;
constexpr int kProductRatesDriveSectionsSearched = 6;
constexpr int kProductRatesInsecticideCalibrationId = 21;
constexpr int kProductRatesInsecticideVoltageCurrentId = 22;
constexpr int kProductRatesInsecticideZoneSections = 4;
constexpr uint32_t kProductRatesNoEvent = ThreadComm::kSrmNoEventDistance;

bool liquid_debug() { return opt::d_planter_control != 0 || opt::d_detailed_log != 0; }

// The share of the planter width whose swath sections are on, or 1.
double active_width_share(const PlanterConfig& config, const PlanterLocationRecord& fix) {
  // A share of 1 means the full width, used when liquid swath control is off or the fix has no
  // sections.
  if (!config.swath_control().liquid_swath_control_enabled() || fix.section_count <= 0) return 1.0;
  const int count = std::min(fix.section_count, kPlanterLocationSections);
  double on = 0.0;
  double total = 0.0;
  for (int s = 0; s < count; ++s) {
    // Sections count by width and not by number: with four sections of 10 ft and one of them off,
    // the share is 30 / 40 = 0.75.
    const double width = fix.sections[s].state.width;
    total += width;
    if (fix.sections[s].plt == 1) on += width;
  }
  // With all sections off the share is 0, which makes the travel per revolution 0 and so the
  // command 0.
  return total > 0.0 ? on / total : 1.0;
}

// Feet of travel per motor revolution, 0 when it cannot be worked out.
double liquid_travel_per_revolution(const PlanterConfig& config, int drive, double rate, double share) {
  const bool sidedress = config.variable_rate().config_mode() == VariableRate::VR_CONFIG_SIDEDRESS;
  const double width = sidedress ? config.sidedress().effective_width() : config.planter().effective_planter_width();
  if (!(rate > 0.0 && width > 0.0 && share > 0.0)) return 0.0;
  // Feet of travel that use up one unit of product: at rate 10, width 40 and share 0.75, 43560 /
  // 10 / 30 = 145.2 ft. A smaller share lengthens it, so the motor turns more slowly.
  const double per_unit = kProductRatesSquareFeetPerAcre / rate / (width * share);
  const auto& sections = veltrin::config::active_drive_sections(config);
  if (!(per_unit > 0.0) || drive < 0 || drive >= sections.size()) return 0.0;
  const DriveSection& section = sections.Get(drive);
  const double gear = section.gear_ratio();
  const double pump = section.pump_liquid_ratio();
  // Both ratios are divisors below; one that is 0, negative or NaN gives the "cannot be worked
  // out" answer.
  if (!(gear > 0.0) || !(pump > 0.0)) return 0.0;
  // Continuing with 145.2 ft per unit, a granular drive with pump ratio 1 and gear ratio 3 gets
  // 145.2 / 16 / 3 = 3.025 ft per revolution.
  if (section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR)
    return per_unit * kProductRatesGranularTravelShare / pump / gear;
  if (section.state() == DriveSection::VR_DRIVE_STATE_FLUID)
    return per_unit * kProductRatesFluidTravelShare / pump / gear;
  return 0.0;
}

// Row r's entry of a flag list, false beyond it.
template <typename List>
bool flag_at(const List& list, int r) {
  return r >= 0 && r < list.size() && list.Get(r);
}

// The rate of the first insecticide section that applies to row r (and its
// index), false when none does.
bool insecticide_section_of_row(const PlanterConfig& config, int r, float& rate, int& index) {
  const auto& insecticide = config.insecticide();
  if (!flag_at(insecticide.rows_enabled(), r)) return false;
  for (int i = 0; i < insecticide.section_size(); ++i) {
    const auto& section = insecticide.section(i);
    // A section without a calibrated mass is passed over, so a later section listing the same row
    // can still apply. When none applies, rate and index stay as the caller set them.
    if (flag_at(section.rows_enabled(), r) && section.cal_mass() > 0.0) {
      rate = static_cast<float>(section.application_rate());
      index = i;
      return true;
    }
  }
  return false;
}

void insecticide_calibration_rates(const ProductRateContext& ctx, int r, ThreadComm::MotorDriveRecord& drive) {
  const bool on = ctx.autoload.insecticide_row_selected(r) != 0;
  const float calibration_rate = ctx.autoload.insecticide_row_rpm(r);
  // A row that is not selected, or whose rate is not positive, gets 0. The next rate is 0 too, so
  // nothing from normal running carries over into a calibration.
  const float rate = on && calibration_rate > 0.0f ? calibration_rate : 0.0f;
  drive.insecticide_rate = on ? rate : 0.0f;
  drive.next_insecticide_rate = 0.0f;
  if (!liquid_debug()) return;
  if (ctx.active_cal == kProductRatesInsecticideCalibrationId) {
    debug_printf(DLOG_TS "Liquid Rate: INSECTICIDE_CALIBRATION curr_enabled=%d next_enabled=%d rate=%.2f\n",
                 get_current_time_us(), on ? 1 : 0, 0, static_cast<double>(rate));
  } else {
    debug_printf(DLOG_TS "Liquid Rate: INSECTICIDE_VOLTAGE_CURRENT curr_enabled=%d next_enabled=%d rate=%.2f\n",
                 get_current_time_us(), on ? 1 : 0, 0, static_cast<double>(rate));
  }
}

// The prescription's insecticide rates of row r from section index, with
// the event merged into the record's single distance.
void insecticide_prescription(const ProductRateContext& ctx, int r, int index, float section_rate,
                              ThreadComm::MotorDriveRecord& drive, float& current, float& next) {
  uint32_t zone = drive.zone;
  uint32_t next_zone = drive.next_zone;
  uint32_t distance = drive.distance_ft_x100;
  // A record that already has a zone supplies its next zone and distance as well; only a zone of 0
  // leads to a look-ahead from the row.
  if (zone == 0) {
    float feet = -1.0f;
    ctx.rx.look_ahead(ctx.fix.rows[r].state, feet, zone, next_zone);
    distance = event_distance_ft_x100(feet);
  }
  // The zone table has columns for the first four insecticide sections; a later one keeps its
  // configured rate.
  const bool has_column = index < kProductRatesInsecticideZoneSections;
  float value = 0.0f;
  if (zone != 0 && has_column && ctx.rx.insecticide_zone_rate(index, zone, value)) current = value;
  if (distance < kProductRatesNoEvent) {
    // The configured rate stands in when the next zone is 0 or has no rate in the table.
    next = section_rate;
    if (next_zone != 0 && has_column && ctx.rx.insecticide_zone_rate(index, next_zone, value)) next = value;
  } else {
    next = current;
  }
  // The record has one distance for seed and insecticide. If the insecticide change is nearer, it
  // takes the distance, and each tank's next values are set to its present ones so that the seed
  // does not change early. With seed at 2000 and insecticide at 800, the record holds 800.
  if (distance < drive.distance_ft_x100) {
    for (ThreadComm::SrmTankCommand& tank : drive.tanks) {
      tank.next_rate = tank.rate;
      tank.next_command = tank.command;
    }
    drive.distance_ft_x100 = distance;
  } else if (distance > drive.distance_ft_x100) {
    // The seed change is nearer and keeps the distance, so the insecticide must show no change at
    // that point.
    next = current;
  }
}

bool insecticide_prescription_applies(const ProductRateContext& ctx, int r) {
  return ctx.prescription_allowed && ctx.row_drive_mode == 1 && ctx.rx.loaded() &&
         ctx.vr.insecticide.control() == VariableRate::VR_MODE_AUTOMATIC &&
         ctx.fix.rows[r].state.has(STATE_LOCATION_OK);
}

// During a load only the rows of a running test keep their rate; otherwise
// the rates follow the seed commands of the row, or of its nearest seeding
// row for a row that does not seed.
void follow_seed_or_autoload(const ProductRateContext& ctx, const RateRecords& records, int r, float& current,
                             float& next) {
  if (ctx.autoload.state().active != 0) {
    // A selected row keeps its current rate whatever its seed command; the next rate is 0 for both
    // kinds of row.
    if (ctx.autoload.insecticide_row_selected(r) == 0) current = 0.0f;
    next = 0.0f;
    return;
  }
  const bool non_seeding = flag_at(ctx.config.insecticide().non_seeding_row_enabled(), r);
  // Clamped because the result indexes the drive records directly.
  const int reference = std::clamp(non_seeding ? ctx.enables.nearest_seeding_row(r) : r, 0, kRateRecords - 1);
  const ThreadComm::MotorDriveRecord& seed = records.drives[reference];
  // Insecticide stops only when both tanks have no command, so a row seeding from either tank
  // keeps its rate. The next rate is judged the same way from the next commands.
  if (seed.tanks[0].command == 0 && seed.tanks[1].command == 0) current = 0.0f;
  if (seed.tanks[0].next_command == 0 && seed.tanks[1].next_command == 0) next = 0.0f;
}

}  // namespace

// With the x86 option set, the reported speed is ignored and a fixed one used, so the minimum in
// liquid_drive_command does not depend on a report.
uint16_t kept_module_speed(uint16_t reported) { return opt::x86 != 0 ? kProductRatesDesktopModuleSpeed : reported; }

double max_liquid_motor_speed(const PlanterConfig& config, double previous) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  const int count = std::min(sections.size(), kProductRatesDriveSectionsSearched);
  for (int d = 0; d < count; ++d) {
    if (!veltrin::config::is_liquid_or_granular_drive(config, d)) continue;
    const DriveSection& section = sections.Get(d);
    // The first liquid or granular drive decides for all. Divided by 60 to give turns per second:
    // 300 rpm with gear ratio 2 gives 10. With no such drive the previous value is returned.
    return static_cast<double>(section.max_pump_rpm()) * static_cast<double>(section.gear_ratio()) / 60.0;
  }
  return previous;
}

uint16_t liquid_drive_command(const PlanterConfig& config, const PlanterLocationRecord& fix, int drive, double rate,
                              int row_drive_mode, uint16_t module_speed, double max_motor_speed,
                              int32_t* speed_limited) {
  const double share = active_width_share(config, fix);
  const double travel = liquid_travel_per_revolution(config, drive, rate, share);
  // The least travel per revolution that the motor can keep up with: module speed 733 and 10 turns
  // per second give 7.33 / 10 = 0.733 ft. An unknown top speed gives -1, which no travel falls
  // below, so nothing is limited.
  const double minimum = max_motor_speed > 0.0 ? module_speed / 100.0 / max_motor_speed : -1.0;
  if (liquid_debug()) {
    debug_printf(DLOG_TS "Liquid Rate: %.2lf, Motor Distance: %.2f, Min: %.2f, Ratio: %.2f\n", get_current_time_us(),
                 rate, travel, minimum, share);
  }
  // A travel of 0 means no command and must not be raised to the minimum, or a stopped drive would
  // run at top speed.
  const bool limited = travel > 0.0 && travel < minimum;
  if (speed_limited != nullptr) *speed_limited = limited ? 1 : 0;
  const double scale = row_drive_mode == 1 ? kProductRatesRowDriveCommandScale : kProductRatesSectionCommandScale;
  // Adding 0.5 makes the cast round to the nearest: 0.733 ft becomes 7330 in row drive mode 1 and
  // 73 otherwise.
  const double command = (limited ? minimum : travel) * scale + 0.5;
  // The command has 16 bits, so longer travel is held at 65535 and does not wrap to a small value,
  // which would mean a fast motor. In mode 1 that is reached at about 6.55 ft.
  return command < kProductRatesMaxDriveCommand ? static_cast<uint16_t>(command)
                                                : static_cast<uint16_t>(kProductRatesMaxDriveCommand);
}

void insecticide_rates(const ProductRateContext& ctx, RateRecords& records) {
  const auto& insecticide = ctx.config.insecticide();
  const bool calibration = ctx.active_cal == kProductRatesInsecticideCalibrationId ||
                           ctx.active_cal == kProductRatesInsecticideVoltageCurrentId;
  const int count = std::clamp(records.record_count, 0, kRateRecords);
  for (int r = 0; r < count; ++r) {
    ThreadComm::MotorDriveRecord& drive = records.drives[r];
    // Both calibrations skip the enabled flag, the section search and the seed commands; the
    // selected rows and their rates come from the load alone.
    if (calibration) {
      insecticide_calibration_rates(ctx, r, drive);
      continue;
    }
    float section_rate = 0.0f;
    int index = -1;
    // Cleared before the tests, so a row that is disabled or has no section ends with 0 and not
    // with the rate of an earlier fix.
    drive.insecticide_rate = 0.0f;
    drive.next_insecticide_rate = 0.0f;
    if (!insecticide.enabled() || !insecticide_section_of_row(ctx.config, r, section_rate, index)) continue;
    float current = section_rate;
    float next = section_rate;
    if (insecticide_prescription_applies(ctx, r)) {
      insecticide_prescription(ctx, r, index, section_rate, drive, current, next);
    }
    // Has to follow the prescription, which can change both the rates and the tanks' next commands
    // read here. The seed commands must already be in the records, as a non-seeding row may refer
    // to a row later in the loop.
    follow_seed_or_autoload(ctx, records, r, current, next);
    drive.insecticide_rate = current;
    drive.next_insecticide_rate = next;
  }
}
