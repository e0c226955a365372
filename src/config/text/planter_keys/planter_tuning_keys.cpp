// The radar and Lintrel drive tuning keys and the row-module, drive and
// meter option keys of the planter table.

#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/planter_keys/planter_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;

using Lintrel = PlanterConfig_Lintrel;

constexpr int64_t kLastModuleOrientation = Lintrel::LNM_ORIENTATION_VERT_RIGHT;
constexpr uint32_t kDefaultSingulationAdjust = 15;

void read_orientation(PlanterConfig& config, std::string_view text, int) {
  if (text.empty()) return;
  bool ok = false;
  const int64_t value = parse_int(text, &ok);
  if (ok && value >= 0 && value <= kLastModuleOrientation) {
    config.mutable_lintrel()->set_orientation(static_cast<Lintrel::ModuleOrientation>(value));
  }
}

// The text holds hundredths of the stored offset.
void read_gyro_zero(PlanterConfig& config, std::string_view text, int) {
  auto* gyro = config.mutable_sensors()->mutable_gyro();
  bool ok = false;
  const float hundredths = parse_float(text, &ok);
  gyro->set_zero_offset(ok ? hundredths / 100 : gyro->zero_offset());
}

std::string gyro_zero_text(const PlanterConfig& config, int) {
  return truncated_int_text(config.sensors().gyro().zero_offset() * 100.0 + 0.5);
}

void read_singulation_adjust(PlanterConfig& config, std::string_view text, int) {
  auto* population = config.mutable_population();
  const uint32_t value = uint32_or(text, population->singulation_adjustment_meter_revs());
  population->set_singulation_adjustment_meter_revs(value == 0 ? kDefaultSingulationAdjust : value);
}

void read_pdm_location(PlanterConfig& config, std::string_view text, int) {
  PlanterConfig_PDM::PdmMountLocation value{};
  if (enum_value(kPdmMountLocationNames, text, &value)) config.mutable_pdm()->set_pdm_mounting_location(value);
}

std::string pdm_location_text(const PlanterConfig& config, int) {
  return enum_text(kPdmMountLocationNames, config.pdm().pdm_mounting_location());
}

const PlanterKeyOps kTuningOps[] = {
    ORV_KEY_FLOAT("radar_pulses_per_foot", radar, pulses_per_foot),
    ORV_KEY_FLOAT("lintrel_min_radar_speed", radar, min_speed),
    ORV_KEY_FLOAT("lintrel_min_accel_to_use_radar_speed", lintrel, min_accel_to_use_radar_speed),
    ORV_KEY_FLOAT("lintrel_start_vrd_speed", lintrel, start_vrd_speed),
    ORV_KEY_FLOAT("lintrel_stop_vrd_speed", lintrel, stop_vrd_speed),
    ORV_KEY_FLOAT("lintrel_min_motor_rev_per_sec", lintrel, min_motor_rev_per_sec),
    ORV_KEY_FLOAT("lintrel_pwm_per_rps", lintrel, pwm_per_rps),
    ORV_KEY_FLOAT("lintrel_pwm_min_duty_cycle", lintrel, pwm_min_duty_cycle),
    ORV_KEY_FLOAT("lintrel_pwm_max_duty_cycle", lintrel, pwm_max_duty_cycle),
    ORV_KEY_FLOAT("lintrel_proportional_constant", lintrel, proportional_constant),
    ORV_KEY_FLOAT("lintrel_integral_constant", lintrel, integral_constant),
    ORV_KEY_FLOAT("lintrel_differential_constant", lintrel, differential_constant),
    ORV_KEY_FLOAT("lintrel_early_start_velocity", lintrel, early_start_velocity),
    ORV_KEY_FLOAT("lintrel_early_start_min_active_time", lintrel, early_start_min_active_time),
    ORV_KEY_FLOAT("lintrel_disable_early_start_vel_min_time", lintrel, disable_early_start_vel_min_time),
    ORV_KEY_FLOAT("lintrel_at_speed_accel_threshold", lintrel, at_speed_accel_threshold),
    ORV_KEY_FLOAT("lintrel_max_stop_vrd_accel_speed", lintrel, max_stop_vrd_accel_speed),
    ORV_KEY_FLOAT("lintrel_seed_spike_filtering", lintrel, seed_spike_filtering),
    ORV_KEY_FLOAT("lintrel_wait_for_velocity_time", lintrel, wait_for_velocity_time),
    ORV_KEY_FLOAT("lintrel_velocity_only_start_time", lintrel, velocity_only_start_time),
    ORV_KEY_FLOAT("lintrel_clutch_active_duty_cycle", lintrel, clutch_active_duty_cycle),
    {"lintrel_orientation", read_orientation,
     [](const PlanterConfig& c, int) { return std::to_string(static_cast<uint32_t>(c.lintrel().orientation())); }},
    ORV_KEY_FLOAT("lintrel_startup_pwm_bump_pct", lintrel, startup_pwm_bump_pct),
    ORV_KEY_FLOAT("lintrel_startup_pwm_hold_pct", lintrel, startup_pwm_hold_pct),
    ORV_KEY_INT32("lintrel_accel_integral_threshold", lintrel, accel_integral_threshold),
    ORV_KEY_YES_FLAG("lintrel_adjust_vr_by_radius", lintrel, adjust_control_by_radius),
};

const PlanterKeyOps kModuleOps[] = {
    ORV_KEY_YES_FLAG("disable_srm_event_popups", srm, disable_event_popups),
    ORV_KEY_ENUM("krotor_turn_rate_source", srm, turn_rate_source, kTurnRateSourceNames),
    ORV_KEY_ENUM("krotor_swath_output_mode", krotor, swath_output_mode, kSwathOutputModeNames),
    ORV_KEY_YES_FLAG("planter_control_system_expected", control, pcs_expected),
    ORV_KEY_YES_FLAG("cpm_expected", control, cpm_expected),
    ORV_KEY_YES_FLAG("sdrm_expected", seed, sdrm_expected),
    ORV_KEY_FLOAT("autoload_max_rev_count", rate, autoload_max_rev_count),
    ORV_KEY_FLOAT("autoload_speed", rate, autoload_speed),
    ORV_KEY_ENUM("last_seed_mode", seed, last_seed_mode, kSeedModeNames),
    ORV_KEY_ENUM("turning_rate_comp_mode", srm, turning_rate_comp_mode, kTurningRateCompModeNames),
    ORV_KEY_YES_FLAG("alternator_active_override", srm, alternator_active_override),
    {"gyro_mounting_location", read_pdm_location, nullptr},
    {"pdm_mounting_location", read_pdm_location, pdm_location_text},
    {"gyro_zero", read_gyro_zero, gyro_zero_text},
    ORV_KEY_YES_FLAG("krotor_auto_unjam_enabled", krotor, auto_unjam_enabled),
    ORV_KEY_ENUM("pdm_mounting_orientation", pdm, pdm_mounting_orientation, kPdmMountOrientationNames),
    ORV_KEY_ENUM("vr_manual_state", rate, vr_manual_mode, kVrManualModeNames),
    {"krotor_singulation_adjust", read_singulation_adjust,
     [](const PlanterConfig& c, int) { return std::to_string(c.population().singulation_adjustment_meter_revs()); }},
    ORV_KEY_FLOAT("krotor_start_seeding_offset", krotor, start_seeding_offset),
    ORV_KEY_FLOAT("krotor_stop_seeding_offset", krotor, stop_seeding_offset),
    ORV_KEY_YES_FLAG("krotor_section_based_vr_enabled", krotor, section_based_vr_enabled),
    ORV_KEY_UINT32("krotor_quick_start_delay", krotor, quick_start_delay),
    ORV_KEY_ENUM("krotor_flow_reducer_mode", krotor, flowreducer_mode, kFlowReducerModeNames),
    ORV_KEY_INT32("krotor_flow_reducer_offset", krotor, flowreducer_offset),
    ORV_KEY_ENUM("krotor_blower_control_mode", krotor, blowercontrol_mode, kBlowerControlModeNames),
    ORV_KEY_ENUM("kprism_select_hybrid_mode", rate, ksort_hybrid_mode, kKsortHybridModeNames),
    ORV_KEY_ENUM("kprism_select_hybrid_control_mode", rate, ksort_hybrid_control_mode, kKsortHybridControlModeNames),
    ORV_KEY_FLOAT("srm_radar_speed_filtering", srm, radar_speed_filtering),
    ORV_KEY_FLOAT("srm_forward_acceleration_planting_threshold", srm, forward_acceleration_planting_threshold),
    ORV_KEY_YES_NO("srm_gm_updates_enabled", srm, gm_updates_enabled),
};

}  // namespace

std::span<const PlanterKeyOps> tuning_key_ops() { return kTuningOps; }
std::span<const PlanterKeyOps> module_key_ops() { return kModuleOps; }

}  // namespace veltrin::config
