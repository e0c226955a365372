// The keys of "[PCS Configuration]", "[Advanced Configuration]" and "[WM
// Configuration]": scalar settings, and the Vellox row overrides as comma
// lists of at most four entries.
#include <vector>

#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/section_keys/section_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;
using Vellox = PlanterConfig_Vellox;
using RowOverride = PlanterConfig_Vellox_RowOverride;

constexpr int kMaxRowOverrides = 4;
constexpr float kFlightsPerSeedUnread = -0.1F;

// Element i of the comma list into override i, the list lengthened with
// default overrides; an element that does not parse keeps the value.
template <typename Number>
void read_overrides(PlanterConfig& config, std::string_view text, Number (*read)(std::string_view, Number),
                    Number (RowOverride::*get)() const, void (RowOverride::*set)(Number)) {
  auto* overrides = vellox(config).mutable_row_override();
  const std::vector<std::string_view> items = split_text(text, ',');
  for (int i = 0; i < kMaxRowOverrides && i < static_cast<int>(items.size()); ++i) {
    while (overrides->size() <= i) overrides->Add();
    RowOverride& entry = *overrides->Mutable(i);
    (entry.*set)(read(items[i], (entry.*get)()));
  }
}

template <typename Number>
std::string overrides_text(const PlanterConfig& config, Number (RowOverride::*get)() const,
                           std::string (*print)(Number)) {
  std::string text;
  const auto& overrides = config.vellox().row_override();
  for (int i = 0; i < kMaxRowOverrides && i < overrides.size(); ++i) {
    if (i > 0) text += ',';
    text += print((overrides.Get(i).*get)());
  }
  return text;
}

std::string int_text(int32_t value) { return std::to_string(value); }
std::string float_text(float value) { return fixed_text(value); }

#define ORV_OVERRIDE_FLOAT(key, field)                                                                        \
  {                                                                                                           \
    key,                                                                                                      \
        [](PlanterConfig& c, std::string_view t, int) {                                                       \
          read_overrides<float>(c, t, float_or, &RowOverride::field, &RowOverride::set_##field);              \
        },                                                                                                    \
        [](const PlanterConfig& c, int) { return overrides_text<float>(c, &RowOverride::field, float_text); } \
  }

const PlanterKeyOps kPcsOps[] = {
    ORV_KEY_YES_NO("vc_enabled", control, vacuum_control_enabled),
    ORV_KEY_ENUM_UPTO("vc_mode", control, vacuum_control_mode, kVacuumControlModeNames, 1),
    ORV_KEY_ENUM_UPTO("vc_target", control, vacuum_control_target, kVacuumControlTargetNames, 1),
    ORV_KEY_FLOAT("v1c_manual_pct", control, vacuum1_control_manual_pct),
    ORV_KEY_FLOAT("v2c_manual_pct", control, vacuum2_control_manual_pct),
    ORV_KEY_FLOAT("vc_auto_target", control, vacuum_control_auto_target),
    ORV_KEY_YES_NO("c_pc_enabled", control, pressure_control_enabled),
    ORV_KEY_ENUM_UPTO("c_pc_mode", control, pressure_control_mode, kPressureControlModeNames, 1),
    ORV_KEY_FLOAT("c_pc_manual_pct", control, pressure_control_manual_pct),
    ORV_KEY_FLOAT("c_pc_auto_target", control, pressure_control_auto_target),
    ORV_KEY_FLOAT("c_jc_min_ground_speed", vellox, ground_speed_min),
    ORV_KEY_FLOAT("c_jc_ground_speed_offset", vellox, ground_speed_offset),
    ORV_KEY_FLOAT("c_jc_ground_speed_gain", vellox, ground_speed_gain),
    ORV_KEY_YES_NO("c_jc_stop_when_lifted", vellox, stop_when_lifted),
    ORV_KEY_UINT32("c_jc_soy_seeds_per_pound", vellox, soy_seeds_per_pound),
    ORV_KEY_YES_NO("c_jc_auto_unjam_enabled", vellox, auto_unjam_enabled),
    {"c_jc_override_rows",
     [](PlanterConfig& c, std::string_view t, int) {
       read_overrides<int32_t>(c, t, int32_or, &RowOverride::planter_row, &RowOverride::set_planter_row);
     },
     [](const PlanterConfig& c, int) { return overrides_text<int32_t>(c, &RowOverride::planter_row, int_text); }},
    ORV_OVERRIDE_FLOAT("c_jc_min_ground_speed_override", ground_speed_min),
    ORV_OVERRIDE_FLOAT("c_jc_ground_speed_offset_override", ground_speed_offset),
    ORV_OVERRIDE_FLOAT("c_jc_ground_speed_gain_override", ground_speed_gain),
    ORV_KEY_ENUM_UPTO("c_jc_seed_detection_algorithm", vellox, seed_detection_algorithm, kSeedDetectionAlgorithmNames,
                      3),
    {"c_jc_flights_per_seed_min",
     [](PlanterConfig& c, std::string_view t, int) {
       vellox(c).set_overspeed_flights_per_seed_min(float_or(t, kFlightsPerSeedUnread));
     },
     [](const PlanterConfig& c, int) { return fixed_text(c.vellox().overspeed_flights_per_seed_min()); }},
    ORV_KEY_YES_NO("c_jc_overspeed_belt_enable", vellox, overspeed_belt_enable),
};

#undef ORV_OVERRIDE_FLOAT

const PlanterKeyOps kAdvancedOps[] = {
    ORV_KEY_ENUM_UPTO("auto_zero_mode", load, auto_zero_mode, kAutoZeroModeNames, 1),
    ORV_KEY_ENUM_UPTO("load_sensor_diagnostics_mode", load, diag_mode, kLoadDiagnosticModeNames, 1),
    ORV_KEY_ENUM_UPTO("gps_correction_mode", gps, correction_mode, kGpsCorrectionModeNames, 2),
    ORV_KEY_ENUM_UPTO("gps_correction_level", gps, correction_level, kGpsCorrectionLevelNames, 1),
    ORV_KEY_ENUM_UPTO("gps_heading_mode", gps, heading_mode, kGpsHeadingModeNames, 1),
    ORV_KEY_YES_NO("log_kv_only", down_force, log_kv_only),
    ORV_KEY_YES_NO("glimora_updates_enabled", seed, glimora_updates_enabled),
    ORV_KEY_UINT32("planting_season_start_month", advanced, planting_season_start_month),
    ORV_KEY_ENUM_UPTO("pass_closure_mode", advanced, pass_closure_mode, kPassClosureModeNames, 1),
    ORV_KEY_ENUM_UPTO("gps_primary_packet", gps, primary_packet, kGpsPrimaryPacketNames, 1),
};

const PlanterKeyOps kWmOps[] = {
    ORV_KEY_YES_NO("wm_enabled", weight_management, control_enabled),
    ORV_KEY_YES_NO("wm_manual_auto_mode", weight_management, auto_mode_enabled),
    ORV_KEY_ENUM_UPTO("wm_h_mode", weight_management, hitch_mode, hitch_mode_names, 2),
    ORV_KEY_UINT32("wm_wg_percent_target", weight_management, wing_percent_target),
    ORV_KEY_FLOAT("wm_l_wg_force_cal_offset", weight_management, left_wing_force_cal_offset),
    ORV_KEY_FLOAT("wm_l_c_force_cal_offset", weight_management, left_center_force_cal_offset),
    ORV_KEY_FLOAT("wm_r_c_force_cal_offset", weight_management, right_center_force_cal_offset),
    ORV_KEY_FLOAT("wm_r_wg_force_cal_offset", weight_management, right_wing_force_cal_offset),
    ORV_KEY_FLOAT("wm_l_wg_force_cal_gain", weight_management, left_wing_force_cal_gain),
    ORV_KEY_FLOAT("wm_l_c_force_cal_gain", weight_management, left_center_force_cal_gain),
    ORV_KEY_FLOAT("wm_r_c_force_cal_gain", weight_management, right_center_force_cal_gain),
    ORV_KEY_FLOAT("wm_r_wg_force_cal_gain", weight_management, right_wing_force_cal_gain),
    ORV_KEY_FLOAT("wm_h_cyl_rod_diameter", weight_management, hitch_cyl_rod_diameter),
    ORV_KEY_FLOAT("wm_h_cyl_head_diameter", weight_management, hitch_cyl_head_diameter),
    ORV_KEY_FLOAT("wm_wg_cyl_rod_diameter", weight_management, wing_cyl_rod_diameter),
    ORV_KEY_FLOAT("wm_wg_cyl_head_diameter", weight_management, wing_cyl_head_diameter),
    ORV_KEY_FLOAT("wm_h_mech_adv", weight_management, hitch_mech_adv),
    ORV_KEY_FLOAT("wm_wg_mech_adv", weight_management, wing_mech_adv),
    ORV_KEY_FLOAT("wm_h_max_down_pressure", weight_management, hitch_max_down_pressure),
    ORV_KEY_FLOAT("wm_h_max_lift_pressure", weight_management, hitch_max_lift_pressure),
    ORV_KEY_FLOAT("wm_wg_max_down_pressure", weight_management, wing_max_down_pressure),
    ORV_KEY_FLOAT("wm_wg_max_lift_pressure", weight_management, wing_max_lift_pressure),
    ORV_KEY_FLOAT("wm_l_wg_cyl_manual_command", weight_management, left_wing_cyl_manual_command),
    ORV_KEY_FLOAT("wm_r_wg_cyl_manual_command", weight_management, right_wing_cyl_manual_command),
    ORV_KEY_FLOAT("wm_h_cyl_manual_command", weight_management, hitch_cyl_manual_command),
    ORV_KEY_FLOAT("wm_c_free_weight", weight_management, center_free_weight),
    ORV_KEY_FLOAT("wm_max_force_off_p", weight_management, max_force_off_planter),
};

}  // namespace

std::span<const PlanterKeyOps> pcs_key_ops() { return kPcsOps; }
std::span<const PlanterKeyOps> advanced_key_ops() { return kAdvancedOps; }
std::span<const PlanterKeyOps> wm_key_ops() { return kWmOps; }

}  // namespace veltrin::config
