/*
 * Runs the sequence that turns one position fix into drive commands. Settings, prescription,
 * calibration rows and module speed arrive through the setters and stay until replaced, while the
 * rate records are rebuilt at each update. An update chooses base rates, overlays the prescription
 * where it is allowed, stores the outcome in the fix for the next round, applies swath events and
 * writes the command. The order matters: each step edits the same records, and the stored rates
 * can become the base rates of the following fix.
 */
#include "dataproc/rate_control/rate_control.h"

#include <algorithm>
#include <cinttypes>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/product_rates.h"
#include "dataproc/rate_control/rate_command_writer.h"
#include "dataproc/rate_control/seed_rates.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_sv_packets.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using SwathControlConfig = veltrin::config::PlanterConfig_SwathControl;

constexpr uint8_t kRateSimulatedFixFlag = 0x80;
// A commanded rate strictly inside this window asks for the swath data to be deleted.
constexpr double kRateDeleteWindowLow = 25196.9215;
constexpr double kRateDeleteWindowHigh = 25196.9217;

bool rate_mode_off(int32_t mode) {
  return mode == VariableRate::VR_MODE_NOT_PRESENT || mode == VariableRate::VR_MODE_MASTER_PLANT_OFF;
}

// Both bounds are exclusive: 25196.9216 matches, while 25196.9215 and 25196.9217 do not.
bool rate_in_delete_window(double rate) { return rate > kRateDeleteWindowLow && rate < kRateDeleteWindowHigh; }

const char* drive_state_text(int state) {
  switch (state) {
    case DriveSection::VR_DRIVE_STATE_DISABLED:
      return translate("Disabled");
    case DriveSection::VR_DRIVE_STATE_SEEDING:
      return translate("Seeding");
    case DriveSection::VR_DRIVE_STATE_FLUID:
      return translate("Liquid");
    case DriveSection::VR_DRIVE_STATE_GRANULAR:
      return translate("Granular");
    default:
      return translate("Unknown");
  }
}

}  // namespace

// Starting from a default configuration lets the other methods read config_ before configure has
// been called.
RateControl::RateControl(ClockSource& clock) : clock_(clock), config_(veltrin::config::ConfigRef::make_default()) {}

RateControl::~RateControl() = default;

void RateControl::configure(const veltrin::config::ConfigRef& config) {
  config_ = config;
  max_liquid_motor_speed_ = max_liquid_motor_speed(config_.config(), max_liquid_motor_speed_);
  enables_.configure(config_.config());
}

void RateControl::set_prescription(std::shared_ptr<veltrin::mapping::TileSource> map,
                                   std::shared_ptr<veltrin::mapping::IndexTable> table) {
  // The map and its table are installed as a pair; if either is null, the prescription already
  // loaded is dropped as well.
  if (map == nullptr || table == nullptr) {
    clear_prescription();
    return;
  }
  rx_.install(std::move(map), std::move(table));
}

void RateControl::clear_prescription() { rx_.clear(); }

void RateControl::set_module_speed(uint16_t speed) { module_speed_ = kept_module_speed(speed); }

void RateControl::set_calibration_row_table(std::span<const uint8_t, 54> rows, std::span<const uint8_t, 4> serials) {
  enables_.set_calibration_row_table(rows, serials);
}

// The bytes are handed over with the configuration and row_drive_mode_ held at this moment, so
// both should be set before this call.
void RateControl::set_calibration_rows(std::span<const uint8_t> bytes, int32_t per_row) {
  enables_.set_calibration_rows(config_.config(), row_drive_mode_, bytes, per_row);
}

// Other code compares the mode with exactly 0 or 1, so any nonzero flag is reduced to 1.
void RateControl::set_control_flag(int32_t flag) { row_drive_mode_ = flag != 0 ? 1 : 0; }

// The context holds references to the fix, the configuration and this object's members, so it is
// built for each use and must not be kept beyond the update.
ProductRateContext RateControl::product_context(const FixInputs& f) {
  const bool allow = opt::allow_lintrel_with_sim_gps != 0;
  return ProductRateContext{config_.config(),
                            f.in.record,
                            enables_,
                            rx_,
                            f.in.vr,
                            f.in.autoload,
                            f.in.active_cal,
                            row_drive_mode_,
                            prescription_allowed(f),
                            f.simulated_raw && !allow,
                            f.dt_s};
}

// All the conditions must hold together: a loaded prescription, no auto-load, no calibration, no
// check strip in either active state, and a real fix unless the option permits simulated ones.
bool RateControl::prescription_allowed(const FixInputs& f) const {
  const CheckStrip::CheckStripState strip = f.in.check_strip.state();
  return rx_.loaded() && !f.autoload_active && f.in.active_cal == 0 && strip != CheckStrip::STATE_ACTIVE_LOWERED &&
         strip != CheckStrip::STATE_ACTIVE_LIFTED && (!f.simulated_raw || opt::allow_lintrel_with_sim_gps != 0);
}

RateFixResult RateControl::update(const RateFixInputs& in) {
  // The object is named so that it lives until update returns; an unnamed temporary would be
  // destroyed at the end of this statement.
  const PrescriptionLookahead::FixWalks walks(rx_);
  // Which output is present decides the shape of the records: electric drives get the full record
  // set plus kDose and no serial drives, the others get kSvDrives records plus the serial drives.
  const bool electric = in.command.motor_control != nullptr;
  // Nothing carries over in the records themselves; what one fix passes to the next travels in the
  // fix's row and serial memories.
  records_ = RateRecords{};
  records_.record_count = electric ? kRateRecords : ThreadComm::kSvDrives;
  records_.serial_count = electric ? 0 : kRateSerialDrives;
  records_.has_kdose = electric;

  const int64_t now = clock_.monotonic_us();
  double dt = in.record.elapsed_us > 0 ? static_cast<double>(in.record.elapsed_us) / 1e6
                                       : static_cast<double>(now - last_update_us_) / 1e6;
  // The clock fallback can be far too long, as on the first update, when last_update_us_ is still
  // 0. The clamp holds it to one second, while an elapsed time of 250000 us passes through as 0.25
  // s.
  dt = std::clamp(dt, 0.0, 1.0);
  last_update_us_ = now;
  const FixInputs f{in, opt::sim_gps != 0 || (in.record.flags & kRateSimulatedFixFlag) != 0,
                    in.autoload.state().active != 0, static_cast<float>(dt)};
  const PlanterConfig& config = config_.config();

  // Must precede the base rates, which read the switch enables for each record.
  enables_.apply_switches(config, in.switch_byte);
  compute_base_rates(f);
  if (prescription_allowed(f)) prescription_pass(f);
  if (records_.has_kdose) combine_kdose_swath(product_context(f), records_, in.record);
  swap_single_hybrid_tanks(in.active_cal);
  // Runs after the tank swap, so the memories match the tanks as commanded, and before the swath
  // events, so what those change in the records is not copied into the memories here.
  write_memories(in.record);
  apply_swath_events(f);
  insecticide_rates(product_context(f), records_);
  if (opt::d_planter_control != 0 || opt::d_detailed_log != 0) log_records();

  write_rate_command(records_, in.command);
  RateFixResult result;
  result.speed_limited = speed_limited_;
  // The caller gets a pointer to a member, so its contents last only until the next update.
  result.records = &records_;
  for (int r = 0; r < records_.record_count && !result.swath_delete_request; ++r) {
    for (const ThreadComm::SrmTankCommand& tank : records_.drives[r].tanks) {
      if (rate_in_delete_window(tank.rate)) result.swath_delete_request = true;
    }
  }
  return result;
}

// In single hybrid mode each row uses one tank: even rows tank 1, odd rows tank 0. The earlier
// steps work in tank 0, and this moves the even rows over at the end.
void RateControl::swap_single_hybrid_tanks(int32_t active_cal) {
  const PlanterConfig& config = config_.config();
  if (active_cal != 0 || !veltrin::config::is_kprism_or_wprism_drive(config) ||
      config.variable_rate().ksort_hybrid_mode() != VariableRate::VR_KSORT_HYBRID_MODE_SINGLE) {
    return;
  }
  for (int r = 0; r < records_.record_count; ++r) {
    auto& tanks = records_.drives[r].tanks;
    // The copy has to come before the clearing below. Row 4 ends with its command in tank 1 and
    // tank 0 empty; row 5 keeps tank 0 and has tank 1 emptied.
    if (r % 2 == 0) tanks[1] = tanks[0];
    tanks[r % 2 == 0 ? 0 : 1] = ThreadComm::SrmTankCommand{};
  }
}

void RateControl::write_memories(PlanterLocationRecord& fix) const {
  for (int r = 0; r < records_.record_count; ++r) {
    RowLocation& row = fix.rows[r];
    for (int t = 0; t < 2; ++t) {
      const ThreadComm::SrmTankCommand& tank = records_.drives[r].tanks[t];
      // A drive that the base pass turned off still stores its rate here, with a command of 0, so
      // it can resume at that rate when it comes back on.
      row.meter_rate[t] = tank.rate;
      row.next_rate[t] = tank.next_rate;
      row.commanded_speed[t] = static_cast<float>(tank.command);
    }
  }
  for (int s = 0; s < records_.serial_count; ++s) {
    fix.serials[s].commanded_rate = records_.serials[s].rate;
    fix.serials[s].next_rate = records_.serials[s].next_rate;
  }
}

void RateControl::apply_swath_events(const FixInputs& f) {
  const PlanterConfig& config = config_.config();
  if (config.variable_rate().config_mode() == VariableRate::VR_CONFIG_SIDEDRESS || f.autoload_active ||
      f.in.active_cal != 0) {
    return;
  }
  const SwathControlConfig::ControlStyle style = config.swath_control().control_style();
  // The two styles are gated by different mode readings, vmode for rows and control for sections,
  // so the checks can't be merged.
  if (style == SwathControlConfig::CONTROL_KROTOR && !rate_mode_off(f.in.vr.seeding.vmode())) {
    enables_.apply_row_swath_events(config, f.in.record, records_);
  } else if (style == SwathControlConfig::CONTROL_HYDRAULIC_DRIVE && !rate_mode_off(f.in.vr.seeding.control())) {
    enables_.apply_section_swath_events(config, f.in.record, records_);
  }
}

void RateControl::log_records() const {
  const PlanterConfig& config = config_.config();
  const auto& sections = veltrin::config::active_drive_sections(config);
  // Tank 1 is printed only for two-tank drives; elsewhere the base pass leaves it blank.
  const bool two_tanks = veltrin::config::is_kprism_or_wprism_drive(config);
  for (int r = 0; r < records_.record_count; ++r) {
    const int d = veltrin::config::row_drive_section(config, r);
    if (d < 0 || d >= sections.size() || sections.Get(d).state() == DriveSection::VR_DRIVE_STATE_DISABLED) continue;
    const ThreadComm::MotorDriveRecord& record = records_.drives[r];
    for (int t = 0; t < (two_tanks ? 2 : 1); ++t) {
      const ThreadComm::SrmTankCommand& tank = record.tanks[t];
      debug_printf(DLOG_TS "VR drive %d[%d]:  %.2lf (%d) -> %.2lf (%d) in %.2lf ft (%u) %s\n", get_current_time_us(), r,
                   t, tank.rate, tank.command, tank.next_rate, tank.next_command, record.distance_ft_x100 / 100.0,
                   record.distance_ft_x100, drive_state_text(sections.Get(d).state()));
    }
  }
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int s = 0; s < records_.serial_count && s < serials.size(); ++s) {
    if (serials.Get(s).state() != SerialDrive::VR_SERIAL_STATE_ENABLED) continue;
    const SerialRateRecord& serial = records_.serials[s];
    debug_printf(DLOG_TS "VR serial %d:  %.2lf (%d) -> %.2lf (%d) in %.2lf ft (%u)\n", get_current_time_us(), s,
                 serial.rate, serial.step, serial.next_rate, serial.next_step, serial.distance_ft_x100 / 100.0,
                 serial.distance_ft_x100);
  }
}

float RateControl::element_ratio(const PlanterLocationRecord& fix,
                                 const veltrin::planting::planter_model::PlanterElementState& e,
                                 int32_t active_cal) const {
  const float planter = fix.speed_mph;
  // Both speeds must be above zero, which also rules out a division by zero. Any failed condition
  // gives 1, leaving the rate unscaled.
  if (planter > 0.0f && e.speed > 0.0f && (e.flags & kLocationUsable) != 0 &&
      config_.config().lintrel().adjust_control_by_radius() && row_drive_mode_ == 0 && active_cal == 0) {
    // On a curve the outer rows travel faster than the planter's centre: an element at 6 mph on a
    // planter at 5 mph gets 1.2 times the rate.
    return e.speed / planter;
  }
  return 1.0f;
}

uint16_t RateControl::drive_command(const PlanterLocationRecord& fix, int drive, double rate,
                                    int32_t* speed_limited) const {
  const PlanterConfig& config = config_.config();
  // Only the liquid and granular path can report a speed limit; for seed drives the caller's value
  // is left as it was.
  if (veltrin::config::is_liquid_or_granular_drive(config, drive)) {
    return liquid_drive_command(config, fix, drive, rate, row_drive_mode_, module_speed_, max_liquid_motor_speed_,
                                speed_limited);
  }
  return seed_drive_command(config, drive, rate, row_drive_mode_);
}
