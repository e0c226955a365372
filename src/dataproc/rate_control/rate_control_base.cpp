// The base rates of one fix: every drive record and serial drive gets its
// rate and command before the prescription, with next equal to current.
#include <algorithm>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/planter/row_rules.h"
#include "config/drives/two_tank_drive.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/product_rates.h"
#include "dataproc/rate_control/rate_control.h"
#include "dataproc/rate_control/seed_rates.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "options/options.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using SwathControlConfig = veltrin::config::PlanterConfig_SwathControl;

constexpr int kBaseSerialEnableOffset = kRateRecords;  // serial enables follow the 54 records
constexpr uint8_t kBaseSerialNotEnabledStep = 0xFF;
// Besides bounding the section index, this is the offset at which serial drives start in the
// auto-load's loading lookup.
constexpr int kBaseMaxDriveSections = 6;

// The calibration or test ids that change a record's gating.
enum BaseCalibrationId : int32_t {
  kBaseCalRowCal1 = 1,
  kBaseCalRowCal2 = 2,
  kBaseCalSwathRows = 4,
  kBaseCalDefaultRate = 5,
  kBaseCalRowCal6 = 6,
  kBaseCalRowCal10 = 10,
  kBaseCalOffFirst = 13,
  kBaseCalOffLast = 16,
  kBaseCalAllOff = 20,
};

bool base_mode_off(int32_t mode) {
  return mode == VariableRate::VR_MODE_NOT_PRESENT || mode == VariableRate::VR_MODE_MASTER_PLANT_OFF;
}

bool base_mode_automatic(int32_t mode) {
  return mode == VariableRate::VR_MODE_AUTOMATIC || mode == VariableRate::VR_MODE_AUTOMATIC_HOLD;
}

// Whether a record is turned off before its rate is chosen, and whether the
// auto-load chooses that rate.
struct BaseGate {
  bool off = false;
  bool autoload_branch = false;
};

struct BaseGateInputs {
  bool simulated;  // simulated fix without the Lintrel permission
  bool autoload_active;
  int32_t cal;
  bool swath_rows_style;  // hydraulic or kRotor swath control
  bool calibration_row_on;
  bool serial;
  bool controls_drive;
};

// The first matching rule wins, so their order is part of the behaviour. A simulated fix without
// auto-load is off whatever the calibration id. With auto-load active, id 14 is off even for a
// selected row, while id 6 is off if the row is not selected or the auto-load does not control the
// drive. Whenever auto-load is active the second field is set, even when the record is off, so the
// caller still takes its rate from there.
BaseGate base_gate(const BaseGateInputs& g) {
  // Id 5 follows the row selection for drive records but not for serial drives.
  const bool row_cal = g.serial
                           ? (g.cal == kBaseCalRowCal1 || g.cal == kBaseCalRowCal2 || g.cal == kBaseCalRowCal6 ||
                              g.cal == kBaseCalRowCal10)
                           : (g.cal == kBaseCalRowCal1 || g.cal == kBaseCalRowCal2 || g.cal == kBaseCalDefaultRate ||
                              g.cal == kBaseCalRowCal6 || g.cal == kBaseCalRowCal10);
  // These cases obey the row selection even without auto-load: id 4 under hydraulic or kRotor
  // swath control, and id 1 for serial drives.
  const bool swath_rows = (g.swath_rows_style && g.cal == kBaseCalSwathRows) || (g.serial && g.cal == kBaseCalRowCal1);
  if (g.simulated && !g.autoload_active) return {true, false};
  if (g.autoload_active && g.cal >= kBaseCalOffFirst && g.cal <= kBaseCalOffLast) return {true, true};
  if (swath_rows && !g.calibration_row_on) return {true, g.autoload_active};
  if (g.autoload_active && row_cal && !g.calibration_row_on) return {true, true};
  if (g.cal == kBaseCalAllOff) return {true, g.autoload_active};
  if (g.autoload_active) return {!g.controls_drive, true};
  return {};
}

// The element's command memory as an integer, 0 when it cannot be one.
int base_command_memory(float command) {
  // The range is tested before the cast because converting a float that does not fit an int is
  // undefined. NaN fails the test and gives 0; a fraction is cut off.
  return command >= 0.0f && command <= static_cast<float>(kSeedCommandMax) ? static_cast<int>(command) : 0;
}

}  // namespace

// Returns 0 for a single-tank drive with row_drive_mode_ 1, 1 for a two-tank drive in single
// hybrid mode, 2 for any other two-tank drive and 3 for the rest. Mode 1 is the one that needs
// memories moved between tanks.
int RateControl::hybrid_mode() const {
  const PlanterConfig& config = config_.config();
  const bool two_tanks = veltrin::config::is_kprism_or_wprism_drive(config);
  if (!two_tanks && row_drive_mode_ == 1) return 0;
  if (two_tanks) {
    return config.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_SINGLE ? 1 : 2;
  }
  return 3;
}

void RateControl::move_hybrid_memories(const FixInputs& f, int hybrid) {
  PlanterLocationRecord& fix = f.in.record;
  const int rows = std::min(records_.record_count, kRateRecords);
  // The swap at the end of an update leaves even rows' memories in tank 1. They are folded back
  // into tank 0 here, because in this mode the base pass chooses its rate there. A tank 0 value
  // that is already nonzero wins, and tank 1 is cleared either way.
  if (hybrid == 1) {
    for (int r = 0; r < rows; ++r) {
      RowLocation& row = fix.rows[r];
      if (row.manual_rate[0] == 0.0) row.manual_rate[0] = row.manual_rate[1];
      if (row.meter_rate[0] == 0.0) row.meter_rate[0] = row.meter_rate[1];
      if (row.next_rate[0] == 0.0) row.next_rate[0] = row.next_rate[1];
      if (row.commanded_speed[0] == 0.0f) row.commanded_speed[0] = row.commanded_speed[1];
      row.manual_rate[1] = row.meter_rate[1] = row.next_rate[1] = 0.0;
      row.commanded_speed[1] = 0.0f;
    }
  }
  const auto& sections = veltrin::config::active_drive_sections(config_.config());
  const bool use_current = !sections.empty() && sections.Get(0).use_current_population();
  // The handover below happens only when the mode has just changed to or from 1 and the first
  // section runs on its current rate. A change from 2 to 3, for example, moves nothing.
  if (hybrid == previous_hybrid_mode_ || !use_current || (hybrid != 1 && previous_hybrid_mode_ != 1)) return;
  const int from = previous_hybrid_mode_ == 1 ? 1 : 0;
  const int to = 1 - from;
  // Only even rows are visited, since odd rows keep tank 0 in mode 1 and have nothing to move.
  for (int r = 0; r < rows; r += 2) {
    RowLocation& row = fix.rows[r];
    // The exchange empties the source tank while reading it, so a rate is not left in both tanks.
    row.manual_rate[to] = std::exchange(row.manual_rate[from], 0.0);
    row.meter_rate[to] = std::exchange(row.meter_rate[from], 0.0);
    row.next_rate[to] = std::exchange(row.next_rate[from], 0.0);
    row.commanded_speed[to] = std::exchange(row.commanded_speed[from], 0.0f);
  }
}

void RateControl::compute_base_rates(const FixInputs& f) {
  const int hybrid = hybrid_mode();
  // On the first update there is no earlier mode, so the current one is adopted and no change is
  // detected.
  if (previous_hybrid_mode_ < 0) previous_hybrid_mode_ = hybrid;
  move_hybrid_memories(f, hybrid);
  // Cleared before the drives are worked out, because each liquid or granular command may set it
  // and the result covers the whole fix.
  speed_limited_ = 0;
  base_drive_records(f, hybrid);
  base_serial_records(f);
  // Called once per fix, after the drive and serial passes, so it is not repeated for each drive.
  f.in.autoload.count_down_ramp(f.dt_s);
  if (records_.has_kdose) kdose_base_rates(product_context(f), records_);
  // Stored last, because move_hybrid_memories compares the new mode with the previous fix's.
  previous_hybrid_mode_ = hybrid;
}

void RateControl::base_drive_records(const FixInputs& f, int hybrid) {
  const PlanterConfig& config = config_.config();
  const PlanterLocationRecord& fix = f.in.record;
  const auto& sections = veltrin::config::active_drive_sections(config);
  const bool two_tanks = veltrin::config::is_kprism_or_wprism_drive(config);
  const SwathControlConfig::ControlStyle style = config.swath_control().control_style();
  const bool swath_rows_style =
      style == SwathControlConfig::CONTROL_HYDRAULIC_DRIVE || style == SwathControlConfig::CONTROL_KROTOR;
  const bool simulated = f.simulated_raw && opt::allow_lintrel_with_sim_gps == 0;
  VRControlMode& seeding = f.in.vr.seeding;
  VRControlMode& liquid = f.in.vr.liquid;
  const int32_t seed_gate_mode = row_drive_mode_ == 0 ? seeding.control() : seeding.vmode();
  const int32_t seed_amode = seeding.amode();
  const int32_t liquid_amode = liquid.amode();
  // The first section's setting decides for all seeding drives, whereas liquid and granular drives
  // consult their own section.
  const bool first_use_current = !sections.empty() && sections.Get(0).use_current_population();
  const Autoload& autoload = f.in.autoload;

  for (int r = 0; r < records_.record_count; ++r) {
    ThreadComm::MotorDriveRecord& record = records_.drives[r];
    const RowLocation& row = fix.rows[r];
    const int d = veltrin::config::row_drive_section(config, r);
    // Sections are looked up only for an index inside both the fixed limit and the configured
    // list; otherwise the pointer stays null and the record counts as disabled.
    const bool in_list = d >= 0 && d < kBaseMaxDriveSections && d < sections.size();
    const DriveSection* section = in_list ? &sections.Get(d) : nullptr;
    const bool disabled = section == nullptr || section->state() == DriveSection::VR_DRIVE_STATE_DISABLED;
    const bool seeding_drive = in_list && veltrin::config::is_seeding_drive(config_, d);
    const bool liquid_drive = veltrin::config::is_liquid_or_granular_drive(config, d);
    // A row beyond the end of the configured list counts as inactive, but only in row drive mode
    // 1.
    const bool row_inactive =
        row_drive_mode_ == 1 && !(r < config.planter().row_active_size() && config.planter().row_active(r));
    float ratio_out = 1.0f;
    for (int t = 0; t < 2; ++t) {
      ThreadComm::SrmTankCommand& tank = record.tanks[t];
      // A tank runs only if its switch is on, its section is enabled, it belongs to a seeding,
      // liquid or granular drive, and the mode governing that kind of drive is not off.
      bool on = enables_.switch_enable(r) != 0 && !(t == 1 && !two_tanks) && !(d >= 0 && d < 6 && disabled) &&
                !(seeding_drive && base_mode_off(seed_gate_mode)) &&
                !(liquid_drive && base_mode_off(liquid.control())) && (seeding_drive || liquid_drive) && !row_inactive;
      // The disabled test must stay first: it covers a null section, which the next test would
      // otherwise dereference.
      if (disabled || t >= section->tank_size() || (t == 1 && !two_tanks) || (hybrid == 0 && t == 1)) {
        tank = ThreadComm::SrmTankCommand{};
        continue;
      }
      const BaseGate gate =
          base_gate({simulated, f.autoload_active, f.in.active_cal, swath_rows_style,
                     enables_.calibration_row_enable(r) != 0, false, autoload.row_meter_loading(r, t) != 0});
      // The gate can only take permission away; it can't turn on a tank that the switches or modes
      // keep off.
      on = on && !gate.off;
      double rate = 0.0;
      if (gate.autoload_branch) {
        // Under auto-load the choice runs from the tank's default, for calibration id 5 only, to
        // the calibration population, then to the section's summed population if this meter is
        // loading. If none applies the rate stays 0.
        const double tank_default = section->tank(t).default_population();
        if (f.in.active_cal == kBaseCalDefaultRate && tank_default > 0.0) {
          rate = tank_default;
        } else if (autoload.state().cal_population > 0.0) {
          rate = autoload.state().cal_population;
        } else if (autoload.row_meter_loading(r, t) != 0) {
          rate = veltrin::config::drive_section_tank_population_sum(*section);
        }
      } else if (seed_amode == VariableRate::VR_MODE_MANUAL && seeding_drive) {
        // Manual mode uses the stored value as it is, zero included, and comes before any check
        // strip.
        rate = row.manual_rate[t];
      } else if (liquid_amode == VariableRate::VR_MODE_MANUAL && liquid_drive) {
        rate = row.manual_rate[t];
      } else if (f.in.check_strip.is_active() && seeding_drive) {
        rate = f.in.check_strip.pass_population(static_cast<uintptr_t>(d));
      } else if (base_mode_automatic(seed_amode) && seeding_drive && first_use_current && row.meter_rate[t] >= 0.0) {
        // A negative memory fails the condition above and falls through to the default, while 0 is
        // accepted as a real rate. In hybrid mode 1 tank 1 gets 0, since tank 0 carries the rate
        // until the swap.
        rate = hybrid == 1 && t == 1 ? 0.0 : row.meter_rate[t];
      } else if (base_mode_automatic(liquid_amode) && liquid_drive && section->use_current_population() &&
                 row.meter_rate[t] >= 0.0) {
        rate = row.meter_rate[t];
      } else {
        rate = section->tank(t).default_population();
      }
      float ratio = element_ratio(fix, row.state, f.in.active_cal);
      uint16_t command = 0;
      if (!on) {
        // An off tank keeps its chosen rate in the record but is sent command 0, so there is no
        // scaling to report.
        ratio = 1.0f;
      } else {
        // The previous command is passed in so the auto-load can work from it; a negative target
        // means the normal rate calculation applies.
        const int target =
            f.autoload_active ? autoload.motor_distance(r, t, base_command_memory(row.commanded_speed[t]), f.dt_s) : -1;
        if (target >= 0) {
          // The limit is applied as an int, before narrowing to 16 bits, so a large target can't
          // wrap round to a small command.
          command = static_cast<uint16_t>(std::min<int>(target, kSeedCommandMax));
          ratio = 1.0f;
        } else {
          // Only the command is scaled. With a ratio of 1.2 and a rate of 30000 the motor is
          // driven for 36000, while the record keeps 30000, so the ratio is not applied again when
          // the rate is reused.
          command = drive_command(fix, d, ratio * rate, &speed_limited_);
        }
      }
      // Next equals current, which together with the no-event distance below means that no change
      // lies ahead; the prescription pass runs after this.
      tank = {rate, rate, command, command};
      ratio_out = ratio;
    }
    // The record holds one ratio for both tanks: that of the last tank not skipped, or 1 if both
    // were.
    record.rate_ratio = ratio_out;
    record.zone = 0;
    record.next_zone = 0;
    record.distance_ft_x100 = ThreadComm::kSrmNoEventDistance;
  }
}

void RateControl::base_serial_records(const FixInputs& f) {
  const PlanterConfig& config = config_.config();
  const PlanterLocationRecord& fix = f.in.record;
  const auto& serials = veltrin::config::active_serial_drives(config);
  const SwathControlConfig::ControlStyle style = config.swath_control().control_style();
  const bool swath_rows_style =
      style == SwathControlConfig::CONTROL_HYDRAULIC_DRIVE || style == SwathControlConfig::CONTROL_KROTOR;
  const bool simulated = f.simulated_raw && opt::allow_lintrel_with_sim_gps == 0;
  VRControlMode& seeding = f.in.vr.seeding;
  const int32_t seed_amode = seeding.amode();
  const Autoload& autoload = f.in.autoload;

  // With electric drives serial_count is 0 and the loop does nothing.
  for (int s = 0; s < records_.serial_count; ++s) {
    SerialRateRecord& record = records_.serials[s];
    record = SerialRateRecord{};
    if (s >= serials.size() || serials.Get(s).state() == SerialDrive::VR_SERIAL_STATE_DISABLED) {
      // A disabled or unconfigured serial drive is marked by this step value; its rates stay at
      // the record's defaults.
      record.step = record.next_step = kBaseSerialNotEnabledStep;
      continue;
    }
    const SerialDrive& serial = serials.Get(s);
    const SerialDriveLocation& element = fix.serials[s];
    // Serial drives share the enable table with the rows and start after them, so serial 2 is read
    // at index 56.
    bool on = !base_mode_off(seeding.control()) && enables_.switch_enable(kBaseSerialEnableOffset + s) != 0;
    // The loading lookup has its own numbering, in which serial drives follow the six sections:
    // serial 1 is read at index 7.
    const BaseGate gate = base_gate({simulated, f.autoload_active, f.in.active_cal, swath_rows_style,
                                     enables_.calibration_row_enable(kBaseSerialEnableOffset + s) != 0, true,
                                     autoload.row_meter_loading(kBaseMaxDriveSections + s, 0) != 0});
    on = on && !gate.off;
    double rate = 0.0;
    if (gate.autoload_branch) {
      if (f.in.active_cal == kBaseCalDefaultRate && serial.default_population() > 0.0) {
        rate = serial.default_population();
      } else if (autoload.state().cal_population > 0.0) {
        rate = autoload.state().cal_population;
      } else {
        // Unlike the drive records, a serial drive falls back to its base population whether or
        // not its meter is loading.
        rate = serial.base_population();
      }
    } else if (seed_amode == VariableRate::VR_MODE_MANUAL && element.manual_rate > 0.0) {
      // A manual rate counts only above zero here; at 0 the choice passes on to the check strip,
      // the last rate or the default.
      rate = element.manual_rate;
    } else if (f.in.check_strip.is_active()) {
      // Serial drives have no section index, so each takes the population of entry 0.
      rate = f.in.check_strip.pass_population(0);
    } else if (base_mode_automatic(seed_amode) && serial.use_current_population() && element.commanded_rate >= 0.0) {
      rate = element.commanded_rate;
    } else {
      rate = serial.default_population();
    }
    const float ratio = element_ratio(fix, element.state, f.in.active_cal);
    uint8_t step = serial_step(config, s, ratio * rate);
    // The off flag is added to the step instead of replacing it, so the step for the chosen rate
    // is still worked out while the drive is off.
    if (!on) step |= kSerialStepOff;
    record.step = record.next_step = step;
    // The unscaled rate is recorded even when the drive is off; write_memories stores it in the
    // fix, where a drive using its current population finds it next time.
    record.rate = record.next_rate = rate;
    record.rate_ratio = ratio;
  }
}
