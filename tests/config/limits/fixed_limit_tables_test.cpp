// The limits of the tabled fields whose builders read nothing else: each
// case checks one value in one unit system against the sentence it gives
// (empty for a pass).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "config/limits/dependent/crop_limits.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/limit_case_table.h"
#include "config/limits/limit_tables.h"
#include "config/limits/offset_limits.h"

namespace {

using namespace veltrin::config;

using FixedLimitTablesTest = EnglishUnitsTest;

// NaN compares false with both ends of a range, so a check that only looks for values below the
// low or above the high bound would let it pass. The offset test uses this to require that it is
// refused.
const float kLimitNaN = std::numeric_limits<float>::quiet_NaN();

// The offsets tried here share one range, -250 to 250 ft, and differ only in the name put into the
// sentence. The name is that of the offset and not of the axis: a bad hitch y says hitch offset.
// Spreading the cases over x, y and z checks that the axes use the same bounds.
TEST_F(FixedLimitTablesTest, OffsetCoordinates) {
  // Both bounds pass, and 250.01 is already too much although the sentence shows whole numbers. In
  // metric the bounds become 250 times 0.3048, or 76.2, shown as 76 m, while the value itself
  // stays in feet: 250.5 is refused under either flag because it is compared with 250 ft and not
  // with 76.
  const FixedLimitCase cases[] = {
      {"pivot x above", limit_check(&PlanterConfig_CTOffset_x_limits_tractor_pivot, 250.5f), 0,
       "The tractor pivot offset must be between -250 and 250 ft."},
      {"pivot x metric", limit_check(&PlanterConfig_CTOffset_x_limits_tractor_pivot, 250.5f), 1,
       "The tractor pivot offset must be between -76 and 76 m."},
      {"gps low bound", limit_check(&PlanterConfig_CTOffset_z_limits_gps, -250.0f), 0, ""},
      {"gps high bound", limit_check(&PlanterConfig_CTOffset_x_limits_gps, 250.0f), 0, ""},
      {"gps just above", limit_check(&PlanterConfig_CTOffset_x_limits_gps, 250.01f), 1,
       "The GPS offset must be between -76 and 76 m."},
      {"hitch y names the offset", limit_check(&PlanterConfig_CTOffset_y_limits_hitch, -251.0f), 0,
       "The hitch offset must be between -250 and 250 ft."},
      {"NaN", limit_check(&PlanterConfig_CTOffset_z_limits_sidedress_exit, kLimitNaN), 0,
       "The sidedress exit offset must be between -250 and 250 ft."},
      {"boundary", limit_check(&PlanterConfig_CTOffset_y_limits_boundary_recording, 300.0f), 0,
       "The boundary recording offset must be between -250 and 250 ft."},
      {"exit 2", limit_check(&PlanterConfig_CTOffset_x_limits_exit2, 300.0f), 0,
       "The exit 2 offset must be between -250 and 250 ft."},
      {"wheel", limit_check(&PlanterConfig_CTOffset_x_limits_sidedress_wheel, -300.0f), 0,
       "The sidedress wheel offset must be between -250 and 250 ft."},
  };
  run_limit_cases(cases);
  // The named-offset builder is called directly with a name of its own here. Its factor must be
  // the float 0.3048 widened to double; the double literal 0.3048 is a different number and would
  // fail this exact comparison.
  EXPECT_EQ(PlanterConfig_CTOffset_limits("rear axle offset").factor, static_cast<double>(0.3048f));
}

// Option lists are probed at their edge, which differs by field: correction mode 2 passes and 3
// fails, heading mode already refuses 2, and the tractor make goes on to 5. Text fields have no
// length rule, so a model of 5000 characters and an empty GPS make both pass.
TEST_F(FixedLimitTablesTest, GpsAndTractor) {
  // The option number is the only input to a choice, so the unit flag has no bearing on it;
  // correction mode 2 passes in metric, and heading mode 2 is refused there with the usual
  // sentence.
  const FixedLimitCase cases[] = {
      {"correction mode 3", limit_check_number(&PlanterConfig_CTGPS_correction_mode_limits, 3), 0,
       "The GPS correction mode is not one of the allowable options."},
      {"correction mode 2", limit_check_number(&PlanterConfig_CTGPS_correction_mode_limits, 2), 1, ""},
      {"primary packet 2", limit_check_number(&PlanterConfig_CTGPS_primary_packet_limits, 2), 0,
       "The GPS primary packet. is not one of the allowable options."},
      {"speed source wheel", limit_check_number(&PlanterConfig_CTGPS_primary_speed_source_limits, 2), 0, ""},
      {"heading mode 2", limit_check_number(&PlanterConfig_CTGPS_heading_mode_limits, 2), 1,
       "The GPS heading mode is not one of the allowable options."},
      {"long model", limit_check(&PlanterConfig_CTTractor_model_limits, std::string(5000, 'x')), 0, ""},
      {"empty gps make", limit_check(&PlanterConfig_CTGPS_make_limits, std::string()), 0, ""},
      {"tractor make other", limit_check_number(&PlanterConfig_CTTractor_make_limits, 5), 0, ""},
      {"tractor make 6", limit_check_number(&PlanterConfig_CTTractor_make_limits, 6), 0,
       "The tractor make is not one of the allowable options."},
      {"hitch type 3", limit_check_number(&PlanterConfig_CTTractor_hitch_type_limits, 3), 0,
       "The hitch type is not one of the allowable options."},
      {"mounting 2", limit_check_number(&PlanterConfig_CTTractor_gps_mounting_location_limits, 2), 0,
       "The GPS mounting location is not one of the allowable options."},
  };
  run_limit_cases(cases);
  // Nothing is refused at the level of the whole pivot offset, and its name is just the word
  // value. The range sits on the coordinates inside it, as the pivot x cases of the offset test
  // show, so a bad pivot is reported there and not here.
  const auto pivot = PlanterConfig_CTTractor_pivot_offset_limits();
  EXPECT_TRUE(pivot.accepts_all);
  EXPECT_EQ(pivot.get_display_name(), "value");
}

TEST_F(FixedLimitTablesTest, PlanterSensors) {
  // 0.01f is stored as about 0.0099999998, a little under the decimal 0.01, so this lower bound
  // passes only when the limit is rounded to float in the same way. The liquid maximum pressure
  // and flow factor start at 0.001, which makes zero a failure; in metric 0.001 psi times
  // 6.8947625 is shown as 0.007 kPa. A window of 0 seconds is refused as well. Depth rows run from
  // -1 to 53, so 54 is one too many.
  const FixedLimitCase cases[] = {
      {"radar pulses", limit_check(&PlanterConfig_PlanterSensors_CTRadar_pulses_per_foot_limits, 1001.0f), 0,
       "The radar pulses per foot must be between 0 and 1000."},
      {"radar speed", limit_check(&PlanterConfig_PlanterSensors_CTRadar_min_speed_limits, 11.0f), 0,
       "The minimum radar speed must be between 0 and 10 ft/s."},
      {"radar speed metric", limit_check(&PlanterConfig_PlanterSensors_CTRadar_min_speed_limits, 11.0f), 1,
       "The minimum radar speed must be between 0 and 3 m/s."},
      {"planting percentage",
       limit_check(&PlanterConfig_PlanterSensors_CTLiftSwitch_planting_percentage_limits, 101.0f), 1,
       "The lift switch planting percentage must be between 0 and 100 %."},
      {"weight threshold",
       limit_check(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits, 256u), 0,
       "The loss of ground contact weight threshold must be between 0 and 255 lb."},
      {"weight threshold metric",
       limit_check(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits, 256u), 1,
       "The loss of ground contact weight threshold must be between 0 and 116 kg."},
      {"time threshold 1250",
       limit_check(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_msec_threshold_limits, 1250u), 0, ""},
      {"time threshold 1251",
       limit_check(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_msec_threshold_limits, 1251u), 1,
       "The loss of ground contact time threshold must be between 0.000 and 1.250 sec."},
      {"gain 0.5", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_gain_limits, 0.5f), 0, ""},
      {"gain 0.01", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_gain_limits, 0.01f), 0, ""},
      {"gain 0.6", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_gain_limits, 0.6f), 0,
       "The load sensor gain must be between 10 and 500."},
      {"gain 0.005", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_gain_limits, 0.005f), 1,
       "The load sensor gain must be between 10 and 500."},
      {"zero offset", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_zero_offset_limits, -1), 0,
       "The load sensor zero offset must be between 0 and 50000."},
      {"flow window 0", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_flow_rate_avg_window_limits, 0u), 0,
       "The liquid flow averaging window must be between 1 and 60 sec."},
      {"pressure window 60", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_pressure_avg_window_limits, 60u), 0,
       ""},
      {"pressure max", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_pressure_max_psi_limits, 0.0f), 0,
       "The liquid maximum pressure must be between 0.001 and 10000.000 psi."},
      {"pressure max metric", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_pressure_max_psi_limits, 0.0f), 1,
       "The liquid maximum pressure must be between 0.007 and 68947.625 kPa."},
      {"flow factor 0", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_flow_cal_factor_limits, 0.0f), 0,
       "The liquid flow calibration factor must be between 0.001 and 10000.000."},
      {"flow factor 0.001", limit_check(&PlanterConfig_PlanterSensors_CTLiquid_flow_cal_factor_limits, 0.001f), 0, ""},
      {"depth row -1", limit_check(&PlanterConfig_PlanterSensors_Depth_CTRow_planter_row_limits, -1), 0, ""},
      {"depth row 54", limit_check(&PlanterConfig_PlanterSensors_Depth_CTRow_planter_row_limits, 54), 0,
       "The depth sensor row must be between -1 and 53."},
      {"seed mode 2", limit_check_number(&PlanterConfig_PlanterSensors_CTSeed_last_seed_mode_limits, 2), 0,
       "The last seed mode is not one of the allowable options."},
      {"seed mode SRM", limit_check_number(&PlanterConfig_PlanterSensors_CTSeed_last_seed_mode_limits, 1), 0, ""},
      {"radar status custom", limit_check_number(&PlanterConfig_PlanterSensors_CTRadar_cal_status_limits, 2), 0, ""},
      {"load row enabled", limit_check(&PlanterConfig_PlanterSensors_Load_CTRow_enabled_limits, false), 0, ""},
  };
  run_limit_cases(cases);
}

TEST_F(FixedLimitTablesTest, PdmAndSrm) {
  // Three decimals matter in these sentences: with two, the lower acceleration bound of 0.001
  // would read 0.00 and suggest that zero is allowed. 0.005f lies a little under the decimal 0.005
  // and still has to pass, so the filter bound must be rounded to float too.
  const FixedLimitCase cases[] = {
      {"filter 0", limit_check(&PlanterConfig_CTSRM_radar_speed_filtering_limits, 0.0f), 0,
       "The SRM radar filter factor must be between 0.005 and 1.000."},
      {"filter 0.005", limit_check(&PlanterConfig_CTSRM_radar_speed_filtering_limits, 0.005f), 0, ""},
      {"filter 1.01", limit_check(&PlanterConfig_CTSRM_radar_speed_filtering_limits, 1.01f), 1,
       "The SRM radar filter factor must be between 0.005 and 1.000."},
      {"acceleration 0.25", limit_check(&PlanterConfig_CTSRM_forward_acceleration_planting_threshold_limits, 0.25f), 0,
       ""},
      {"acceleration 0.3", limit_check(&PlanterConfig_CTSRM_forward_acceleration_planting_threshold_limits, 0.3f), 0,
       "The SRM forward acceleration planting threshold must be between 0.001 and 0.250 g."},
      {"acceleration metric", limit_check(&PlanterConfig_CTSRM_forward_acceleration_planting_threshold_limits, 0.3f), 1,
       "The SRM forward acceleration planting threshold must be between 0.001 and 0.250 g."},
      {"orientation left", limit_check_number(&PlanterConfig_CTPDM_pdm_mounting_orientation_limits, 4), 0, ""},
      {"orientation 5", limit_check_number(&PlanterConfig_CTPDM_pdm_mounting_orientation_limits, 5), 0,
       "The PDM mounting orientation is not one of the allowable options."},
      {"turn rate 3", limit_check_number(&PlanterConfig_CTSRM_turn_rate_source_limits, 3), 0,
       "The SRM turn rate mode is not one of the allowable options."},
      {"popups", limit_check(&PlanterConfig_CTSRM_disable_event_popups_limits, true), 0, ""},
  };
  run_limit_cases(cases);
}

// Speeds are limited in ft/s and the radar acceleration in ft/s^2, and both convert by the same
// factor, so 10 becomes 3.048 and is shown as 3 m/s or 3 m/s^2. The two waiting times accept 100
// where the two early-start times stop at 10, so these fields cannot share one limit. The integral
// threshold is signed and lies evenly around zero, from -5000 to 5000.
TEST_F(FixedLimitTablesTest, Lintrel) {
  // Decimals follow the bound: 0.1 to 100.0 is shown with one place because 0.1 would otherwise be
  // lost, and whole bounds such as 0 to 10 are shown without any. The tested value does not appear
  // in the sentence, so 10.5 and 11 give the same bounds and no hint of how far off they are.
  // Orientation 12 is still an option, and 13 is refused.
  const FixedLimitCase cases[] = {
      {"pwm per rps 0.1", limit_check(&PlanterConfig_CTLintrel_pwm_per_rps_limits, 0.1f), 0, ""},
      {"pwm per rps 0.05", limit_check(&PlanterConfig_CTLintrel_pwm_per_rps_limits, 0.05f), 0,
       "The PWM per RPS must be between 0.1 and 100.0."},
      {"pwm per rps 100", limit_check(&PlanterConfig_CTLintrel_pwm_per_rps_limits, 100.0f), 0, ""},
      {"start speed", limit_check(&PlanterConfig_CTLintrel_start_vrd_speed_limits, 10.5f), 0,
       "The start VRD speed must be between 0 and 10 ft/s."},
      {"at speed threshold metric", limit_check(&PlanterConfig_CTLintrel_at_speed_accel_threshold_limits, 11.0f), 1,
       "The 'at speed' acceleration threshold must be between 0 and 3 m/s."},
      {"radar acceleration", limit_check(&PlanterConfig_CTLintrel_min_accel_to_use_radar_speed_limits, 11.0f), 0,
       "The minimum acceleration to use radar speed must be between 0 and 10 ft/s^2."},
      {"radar acceleration metric", limit_check(&PlanterConfig_CTLintrel_min_accel_to_use_radar_speed_limits, 11.0f), 1,
       "The minimum acceleration to use radar speed must be between 0 and 3 m/s^2."},
      {"motor rev 1", limit_check(&PlanterConfig_CTLintrel_min_motor_rev_per_sec_limits, 1.0f), 0, ""},
      {"motor rev 1.5", limit_check(&PlanterConfig_CTLintrel_min_motor_rev_per_sec_limits, 1.5f), 0,
       "The minimum motor rev/sec must be between 0 and 1 rev/sec."},
      {"spike 10.5", limit_check(&PlanterConfig_CTLintrel_seed_spike_filtering_limits, 10.5f), 0,
       "The seed spike filtering must be between 0 and 10 rev/sec."},
      {"wait 100", limit_check(&PlanterConfig_CTLintrel_wait_for_velocity_time_limits, 100.0f), 0, ""},
      {"velocity only 100", limit_check(&PlanterConfig_CTLintrel_velocity_only_start_time_limits, 100.0f), 0, ""},
      {"early start 11", limit_check(&PlanterConfig_CTLintrel_early_start_min_active_time_limits, 11.0f), 0,
       "The early start minimum active time must be between 0 and 10 sec."},
      {"disable early 11", limit_check(&PlanterConfig_CTLintrel_disable_early_start_vel_min_time_limits, 11.0f), 0,
       "The disable early start velocity minimum time must be between 0 and 10 sec."},
      {"duty cycle", limit_check(&PlanterConfig_CTLintrel_pwm_max_duty_cycle_limits, 101.0f), 0,
       "The PWM maximum duty cycle must be between 0 and 100 %."},
      {"integral -5000", limit_check(&PlanterConfig_CTLintrel_accel_integral_threshold_limits, -5000), 0, ""},
      {"integral 5001", limit_check(&PlanterConfig_CTLintrel_accel_integral_threshold_limits, 5001), 0,
       "The acceleration integral threshold must be between -5000 and 5000."},
      {"integral -5001", limit_check(&PlanterConfig_CTLintrel_accel_integral_threshold_limits, -5001), 0,
       "The acceleration integral threshold must be between -5000 and 5000."},
      {"orientation 12", limit_check_number(&PlanterConfig_CTLintrel_orientation_limits, 12), 0, ""},
      {"orientation 13", limit_check_number(&PlanterConfig_CTLintrel_orientation_limits, 13), 0,
       "The Lintrel Module orientation is not one of the allowable options."},
      {"expected", limit_check(&PlanterConfig_CTLintrel_expected_limits, true), 0, ""},
  };
  run_limit_cases(cases);
}

TEST_F(FixedLimitTablesTest, KRotor) {
  // The degree sign is written as its two UTF-8 bytes, C2 and B0, so the expected text does not
  // depend on the encoding of this source file. The full stop after it also matters: a hex escape
  // takes in all hex digits that follow, so a digit or a letter from a to f there would become
  // part of the byte. The mode lists end at different numbers: flow reducer mode 3 passes, while
  // blower mode 3 is refused.
  const FixedLimitCase cases[] = {
      {"start offset 120", limit_check(&PlanterConfig_CTKRotor_start_seeding_offset_limits, 120.0f), 0, ""},
      {"start offset -120.5", limit_check(&PlanterConfig_CTKRotor_start_seeding_offset_limits, -120.5f), 0,
       "The kRotor start seeding offset must be between -120 and 120 in."},
      {"stop offset metric", limit_check(&PlanterConfig_CTKRotor_stop_seeding_offset_limits, 120.5f), 1,
       "The kRotor stop seeding offset must be between -305 and 305 cm."},
      {"quick start 30", limit_check(&PlanterConfig_CTKRotor_quick_start_delay_limits, 30u), 0, ""},
      {"quick start 31", limit_check(&PlanterConfig_CTKRotor_quick_start_delay_limits, 31u), 1,
       "The kRotor quick start delay must be between 0 and 30 sec."},
      {"flow reducer 101", limit_check(&PlanterConfig_CTKRotor_flowreducer_offset_limits, 101), 0,
       "The kPrism Select flow reducer offset must be between -100 and 100 \xC2\xB0."},
      {"flow reducer -100", limit_check(&PlanterConfig_CTKRotor_flowreducer_offset_limits, -100), 0, ""},
      {"swath mode 4", limit_check_number(&PlanterConfig_CTKRotor_swath_output_mode_limits, 4), 0,
       "The kRotor swath output mode is not one of the allowable options."},
      {"flow reducer mode 3", limit_check_number(&PlanterConfig_CTKRotor_flowreducer_mode_limits, 3), 0, ""},
      {"blower 3", limit_check_number(&PlanterConfig_CTKRotor_blowercontrol_mode_limits, 3), 0,
       "The kPrism Select blower control mode is not one of the allowable options."},
      {"old offset", limit_check(&PlanterConfig_CTKRotor_start_seeding_offset_old_limits, -2000000000), 0, ""},
      {"unjam", limit_check(&PlanterConfig_CTKRotor_auto_unjam_enabled_limits, false), 0, ""},
  };
  run_limit_cases(cases);
}

// These are down-force fields whose limits stand alone; the pressure and margin targets need the
// root and have their own tests. The ground contact targets are signed, so -1 can be stored and
// must be refused by the lower bound of 0. The hold time starts at 1, and its seconds read the
// same in metric.
TEST_F(FixedLimitTablesTest, DownForce) {
  // The lift override limit is given in pounds: 3100 passes, 3100.5 fails, and 3100 lb times
  // 0.4536 is about 1406.2, shown as 1406 kg. System 6 is an accepted choice and 7 is not, whereas
  // the lift system already refuses 3 and the force units refuse 2.
  const FixedLimitCase cases[] = {
      {"hold time 0", limit_check(&PlanterConfig_CTDownForce_control_hold_time_limits, 0u), 0,
       "The down force control hold time must be between 1 and 60 sec."},
      {"hold time 60", limit_check(&PlanterConfig_CTDownForce_control_hold_time_limits, 60u), 0, ""},
      {"hold time 61 metric", limit_check(&PlanterConfig_CTDownForce_control_hold_time_limits, 61u), 1,
       "The down force control hold time must be between 1 and 60 sec."},
      {"ground contact 101", limit_check(&PlanterConfig_CTDownForce_ground_contact_target_limits, 101), 0,
       "The ground contact target must be between 0 and 100 %."},
      {"custom ground contact -1", limit_check(&PlanterConfig_CTDownForce_custom_ground_contact_target_limits, -1), 0,
       "The custom ground contact target must be between 0 and 100 %."},
      {"lift override 3100", limit_check(&PlanterConfig_CTDownForce_lift_override_force_limits, 3100.0f), 0, ""},
      {"lift override metric", limit_check(&PlanterConfig_CTDownForce_lift_override_force_limits, 3100.5f), 1,
       "The lift force override value must be between 0 and 1406 kg."},
      {"system other", limit_check_number(&PlanterConfig_CTDownForce_down_force_system_limits, 6), 0, ""},
      {"system 7", limit_check_number(&PlanterConfig_CTDownForce_down_force_system_limits, 7), 0,
       "The down force system type is not one of the allowable options."},
      {"lift system 3", limit_check_number(&PlanterConfig_CTDownForce_lift_force_system_limits, 3), 0,
       "The lift force system type is not one of the allowable options."},
      {"units 2", limit_check_number(&PlanterConfig_CTDownForce_applied_force_units_limits, 2), 0,
       "The applied force units is not one of the allowable options."},
      {"custom gain aggressive", limit_check_number(&PlanterConfig_CTDownForce_custom_control_gain_limits, 2), 0, ""},
      {"control mode 5", limit_check_number(&PlanterConfig_CTDownForce_control_mode_limits, 5), 0,
       "The down force control mode is not one of the allowable options."},
      {"auto hold 2", limit_check_number(&PlanterConfig_CTDownForce_control_auto_hold_limits, 2), 0,
       "The down force control auto hold mode is not one of the allowable options."},
  };
  run_limit_cases(cases);
  // accepts_all is read directly, since a table case could only show that the one value it tries
  // passes. These four fields have no range or option list to test at an edge.
  EXPECT_TRUE(PlanterConfig_CTDownForce_down_force_system_name_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTDownForce_lift_force_system_name_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTDownForce_log_kv_only_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTDownForce_system_enabled_limits().accepts_all);
}

// The minimum applied force is at most zero and the maximum at least zero: -450 to 0 lb on the
// lift side and 0 to 650 lb on the down side. Zero is allowed for both, and 0.5 as a minimum is
// refused. The pressure target limits are computed from these two settings, so the signs matter
// beyond this table.
TEST_F(FixedLimitTablesTest, Kalvorn) {
  // The number of decimals varies with the field: the advantage shows 0.150 to 0.405, and the
  // cylinder head limit of 2.55 in times 2.54 is 6.477, shown as 6.48 cm. The applied force test
  // and the air purge test have separate ranges. The first takes 1 to 250 sec and up to 3500 psi,
  // which is shown as 24132 kPa; the second takes 4 to 240 sec and up to 2500 psi.
  const FixedLimitCase cases[] = {
      {"min force -450", limit_check(&PlanterConfig_CTKalvorn_applied_force_min_limits, -450.0f), 0, ""},
      {"min force 0", limit_check(&PlanterConfig_CTKalvorn_applied_force_min_limits, 0.0f), 0, ""},
      {"min force below", limit_check(&PlanterConfig_CTKalvorn_applied_force_min_limits, -450.5f), 0,
       "The Kalvorn minimum applied force must be between -450 and 0 lb."},
      {"min force above metric", limit_check(&PlanterConfig_CTKalvorn_applied_force_min_limits, 0.5f), 1,
       "The Kalvorn minimum applied force must be between -204 and 0 kg."},
      {"max force 650", limit_check(&PlanterConfig_CTKalvorn_applied_force_max_limits, 650.0f), 0, ""},
      {"max force above", limit_check(&PlanterConfig_CTKalvorn_applied_force_max_limits, 650.5f), 0,
       "The Kalvorn maximum applied force must be between 0 and 650 lb."},
      {"advantage 0.15", limit_check(&PlanterConfig_CTKalvorn_cylinder_mech_advantage_limits, 0.15f), 0, ""},
      {"advantage 0.405", limit_check(&PlanterConfig_CTKalvorn_cylinder_mech_advantage_limits, 0.405f), 0, ""},
      {"advantage 0.1", limit_check(&PlanterConfig_CTKalvorn_cylinder_mech_advantage_limits, 0.1f), 0,
       "The Kalvorn cylinder mechanical advantage must be between 0.150 and 0.405."},
      {"advantage 0.41", limit_check(&PlanterConfig_CTKalvorn_cylinder_mech_advantage_limits, 0.41f), 0,
       "The Kalvorn cylinder mechanical advantage must be between 0.150 and 0.405."},
      {"rod 2.55", limit_check(&PlanterConfig_CTKalvorn_cylinder_rod_diameter_limits, 2.55f), 0, ""},
      {"head metric", limit_check(&PlanterConfig_CTKalvorn_cylinder_head_diameter_limits, 2.56f), 1,
       "The Kalvorn cylinder head diameter must be between 0.00 and 6.48 cm."},
      {"fast limit above", limit_check(&PlanterConfig_CTKalvorn_integrator_fast_limit_limits, 637.6f), 0,
       "The Kalvorn integrator fast limit must be between 0.0 and 637.5 lb."},
      {"slow gain above", limit_check(&PlanterConfig_CTKalvorn_integrator_slow_gain_limits, 25.6f), 0,
       "The Kalvorn integrator slow gain must be between 0.0 and 25.5."},
      {"snapshot delay above", limit_check(&PlanterConfig_CTKalvorn_snapshot_delay_time_limits, 6.5f), 0,
       "The Kalvorn snapshot delay time must be between 0 and 6 sec."},
      {"row control 5", limit_check_number(&PlanterConfig_CTKalvorn_row_control_mode_limits, 5), 0,
       "The Kalvorn row control mode is not one of the allowable options."},
      {"force test time 1", limit_check(&PlanterConfig_Kalvorn_CTAppliedForceTest_lift_delay_time_limits, 1.0f), 0, ""},
      {"force test time 250",
       limit_check(&PlanterConfig_Kalvorn_CTAppliedForceTest_advanced_test_ramp_time_limits, 250.0f), 0, ""},
      {"force test time below", limit_check(&PlanterConfig_Kalvorn_CTAppliedForceTest_row_delay_time_limits, 0.5f), 0,
       "The Kalvorn applied force test row delay time must be between 1 and 250 sec."},
      {"force test pressure metric",
       limit_check(&PlanterConfig_Kalvorn_CTAppliedForceTest_hold_pressure_limits, 3500.5f), 1,
       "The Kalvorn applied force test hold pressure must be between 0 and 24132 kPa."},
      {"purge time 4", limit_check(&PlanterConfig_Kalvorn_CTAirPurgeTest_hold_time_limits, 4.0f), 0, ""},
      {"purge time 240", limit_check(&PlanterConfig_Kalvorn_CTAirPurgeTest_ramp_time_limits, 240.0f), 0, ""},
      {"purge time below", limit_check(&PlanterConfig_Kalvorn_CTAirPurgeTest_ramp_time_limits, 3.9f), 0,
       "The Kalvorn air purge test ramp time must be between 4 and 240 sec."},
      {"purge pressure above", limit_check(&PlanterConfig_Kalvorn_CTAirPurgeTest_hold_pressure_limits, 2500.5f), 0,
       "The Kalvorn air purge test hold pressure must be between 0 and 2500 psi."},
  };
  run_limit_cases(cases);
  // The two test sections accept everything as a whole, and the ranges apply to the times and
  // pressures inside them, as the cases above show.
  EXPECT_TRUE(PlanterConfig_CTKalvorn_applied_force_test_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTKalvorn_air_purge_test_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTKalvorn_row_enabled_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTKalvorn_disable_low_supply_pressure_popup_limits().accepts_all);
}

// Several ranges here do not include zero. The tank target must lie between 125 and 150 psi, the
// compressor duty cycle starts at 30 % and the down airbag count is 1 or 2, so a zero in one of
// these fields is refused. That count also decides how many pounds a psi is worth in the pressure
// target limits.
TEST_F(FixedLimitTablesTest, Nimbrel) {
  // Sensor gains are kept as 0.01 to 0.5 and shown multiplied by 1000, so 0.005 is refused with
  // bounds of 10 to 500. Zero offset 1024 is itself allowed and 1025 is not. In metric 125 and 150
  // psi come out as 861.8 and 1034.2, shown as 862 and 1034 kPa, and 400 lb as 181 kg. The control
  // factors end at 200, 70 and 140, so a value fit for one may be refused by another.
  const FixedLimitCase cases[] = {
      {"tank target low bound", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_target_limits, 125.0f), 0, ""},
      {"tank target high bound", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_target_limits, 150.0f), 0, ""},
      {"tank target below", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_target_limits, 124.5f), 0,
       "The Nimbrel tank pressure target must be between 125 and 150 psi."},
      {"tank target metric", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_target_limits, 150.5f), 1,
       "The Nimbrel tank pressure target must be between 862 and 1034 kPa."},
      {"gain nearest float to 0.01", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_sensor_gain_limits, 0.01f), 0,
       ""},
      {"gain high bound", limit_check(&PlanterConfig_CTNimbrel_down_pressure_sensor_gain_limits, 0.5f), 0, ""},
      {"gain below, shown x1000", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_sensor_gain_limits, 0.005f), 1,
       "The Nimbrel tank pressure sensor gain must be between 10 and 500."},
      {"lift gain above", limit_check(&PlanterConfig_CTNimbrel_lift_pressure_sensor_gain_limits, 0.6f), 0,
       "The Nimbrel lift pressure sensor gain must be between 10 and 500."},
      {"zero offset 1024 included", limit_check(&PlanterConfig_CTNimbrel_tank_pressure_zero_offset_limits, 1024), 0,
       ""},
      {"zero offset above", limit_check(&PlanterConfig_CTNimbrel_down_pressure_zero_offset_limits, 1025), 0,
       "The Nimbrel down pressure zero offset must be between 0 and 1024."},
      {"zero offset below", limit_check(&PlanterConfig_CTNimbrel_lift_pressure_zero_offset_limits, -1), 0,
       "The Nimbrel lift pressure zero offset must be between 0 and 1024."},
      {"airbags 0", limit_check(&PlanterConfig_CTNimbrel_down_airbag_count_limits, 0u), 0,
       "The Nimbrel down airbag count must be between 1 and 2."},
      {"airbags 2", limit_check(&PlanterConfig_CTNimbrel_down_airbag_count_limits, 2u), 0, ""},
      {"duty cycle below", limit_check(&PlanterConfig_CTNimbrel_compressor_max_duty_cycle_limits, 29.5f), 0,
       "The Nimbrel compressor maximum duty cycle must be between 30 and 100 %."},
      {"min force above", limit_check(&PlanterConfig_CTNimbrel_control_min_force_limits, 0.5f), 0,
       "The Nimbrel control minimum force must be between -240 and 0 lb."},
      {"max force metric", limit_check(&PlanterConfig_CTNimbrel_control_max_force_limits, 400.5f), 1,
       "The Nimbrel control maximum force must be between 0 and 181 kg."},
      {"compressor type 2", limit_check_number(&PlanterConfig_CTNimbrel_compressor_type_limits, 2), 0,
       "The Nimbrel compressor type is not one of the allowable options."},
      {"air spring none", limit_check_number(&PlanterConfig_CTNimbrel_air_spring_type_limits, 3), 0, ""},
      {"air spring 4", limit_check_number(&PlanterConfig_CTNimbrel_air_spring_type_limits, 4), 0,
       "The Nimbrel air spring type is not one of the allowable options."},
      {"integral down 200", limit_check(&PlanterConfig_Nimbrel_CTControlFactors_integral_down_limits, 200u), 0, ""},
      {"integral lift 201", limit_check(&PlanterConfig_Nimbrel_CTControlFactors_integral_lift_limits, 201u), 0,
       "The Nimbrel integral lift control factor must be between 0 and 200."},
      {"ground contact 71", limit_check(&PlanterConfig_Nimbrel_CTControlFactors_ground_contact_limits, 71u), 0,
       "The Nimbrel ground contact control factor must be between 0 and 70."},
      {"proportional 140", limit_check(&PlanterConfig_Nimbrel_CTControlFactors_proportional_limits, 140u), 0, ""},
      {"proportional 141", limit_check(&PlanterConfig_Nimbrel_CTControlFactors_proportional_limits, 141u), 0,
       "The Nimbrel proportional control factor must be between 0 and 140."},
  };
  run_limit_cases(cases);
  EXPECT_TRUE(PlanterConfig_CTNimbrel_expected_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTNimbrel_disable_events_limits().accepts_all);
}

TEST_F(FixedLimitTablesTest, Vellox) {
  // The limits of a row override match those of the section and add the word override to the name,
  // so the message tells which of the two was refused. Row -1 is accepted as the default and 53 is
  // the highest row. In metric 65.5 mph times 1.609344 is 105.4 km/h and 32.75 mph is 52.7. Gains
  // keep two decimals, where 32.76 passes and 32.77 fails.
  const FixedLimitCase cases[] = {
      {"speed high bound", limit_check(&PlanterConfig_CTVellox_ground_speed_min_limits, 65.5f), 0, ""},
      {"speed above", limit_check(&PlanterConfig_CTVellox_ground_speed_min_limits, 65.6f), 0,
       "The Vellox minimum ground speed must be between 0.0 and 65.5 mph."},
      {"speed metric", limit_check(&PlanterConfig_CTVellox_ground_speed_min_limits, -0.1f), 1,
       "The Vellox minimum ground speed must be between 0.0 and 105.4 km/h."},
      {"offset low bound", limit_check(&PlanterConfig_CTVellox_ground_speed_offset_limits, -32.75f), 0, ""},
      {"offset above", limit_check(&PlanterConfig_CTVellox_ground_speed_offset_limits, 32.8f), 0,
       "The Vellox ground speed offset must be between -32.8 and 32.8 mph."},
      {"gain bound", limit_check(&PlanterConfig_CTVellox_ground_speed_gain_limits, 32.76f), 0, ""},
      {"gain above", limit_check(&PlanterConfig_CTVellox_ground_speed_gain_limits, 32.77f), 0,
       "The Vellox ground speed gain must be between -32.76 and 32.76."},
      {"soy below", limit_check(&PlanterConfig_CTVellox_soy_seeds_per_pound_limits, 999u), 0,
       "The Vellox soybean seeds per pound must be between 1000 and 5000."},
      {"soy high bound", limit_check(&PlanterConfig_CTVellox_soy_seeds_per_pound_limits, 5000u), 0, ""},
      {"flights bound", limit_check(&PlanterConfig_CTVellox_overspeed_flights_per_seed_min_limits, 2.55f), 0, ""},
      {"flights above", limit_check(&PlanterConfig_CTVellox_overspeed_flights_per_seed_min_limits, 2.56f), 0,
       "The Vellox overspeed flights per seed must be between 0.00 and 2.55."},
      {"algorithm 4", limit_check_number(&PlanterConfig_CTVellox_seed_detection_algorithm_limits, 4), 0,
       "The Vellox seed detection algorithm is not one of the allowable options."},
      {"override row default", limit_check(&PlanterConfig_Vellox_CTRowOverride_planter_row_limits, -1), 0, ""},
      {"override row 54", limit_check(&PlanterConfig_Vellox_CTRowOverride_planter_row_limits, 54), 0,
       "The Vellox override row must be between -1 and 53."},
      {"override speed", limit_check(&PlanterConfig_Vellox_CTRowOverride_ground_speed_min_limits, 65.6f), 0,
       "The Vellox minimum ground speed override must be between 0.0 and 65.5 mph."},
      {"override offset", limit_check(&PlanterConfig_Vellox_CTRowOverride_ground_speed_offset_limits, -33.0f), 1,
       "The Vellox ground speed offset override must be between -52.7 and 52.7 km/h."},
      {"override gain", limit_check(&PlanterConfig_Vellox_CTRowOverride_ground_speed_gain_limits, -32.77f), 0,
       "The Vellox ground speed gain override must be between -32.76 and 32.76."},
  };
  run_limit_cases(cases);
  EXPECT_TRUE(PlanterConfig_CTVellox_overspeed_belt_enable_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTVellox_stop_when_lifted_limits().accepts_all);
}

// Months are counted from 1, so 0 is refused just like 13. The manual targets are percentages from
// 0 to 100 and the automatic ones are given in inches from 0 to 50; they are separate settings
// with separate limits, and 50.5 would pass as a manual target but fails as an automatic one.
TEST_F(FixedLimitTablesTest, PlanterControlAndAdvanced) {
  // The vacuum and CCS fields share their bounds but not their names, so the cases are spread over
  // both to catch a sentence that names the wrong one. An automatic target converts as a length,
  // 50 in times 2.54 to 127 cm, and a percentage does not convert at all. Option -1 is tried too,
  // since a list has to refuse numbers before its start as well as after its end.
  const FixedLimitCase cases[] = {
      {"month 1", limit_check(&PlanterConfig_CTAdvanced_planting_season_start_month_limits, 1u), 0, ""},
      {"month 12", limit_check(&PlanterConfig_CTAdvanced_planting_season_start_month_limits, 12u), 0, ""},
      {"month 0", limit_check(&PlanterConfig_CTAdvanced_planting_season_start_month_limits, 0u), 1,
       "The planting season start month must be between 1 and 12."},
      {"month 13", limit_check(&PlanterConfig_CTAdvanced_planting_season_start_month_limits, 13u), 0,
       "The planting season start month must be between 1 and 12."},
      {"vacuum 1 manual 100", limit_check(&PlanterConfig_CTPlanterControl_vacuum1_control_manual_pct_limits, 100.0f), 0,
       ""},
      {"vacuum 2 manual below", limit_check(&PlanterConfig_CTPlanterControl_vacuum2_control_manual_pct_limits, -0.5f),
       0, "The vacuum 2 control manual target must be between 0 and 100 %."},
      {"CCS manual above", limit_check(&PlanterConfig_CTPlanterControl_pressure_control_manual_pct_limits, 100.5f), 1,
       "The CCS pressure control manual target must be between 0 and 100 %."},
      {"vacuum auto 50", limit_check(&PlanterConfig_CTPlanterControl_vacuum_control_auto_target_limits, 50.0f), 0, ""},
      {"vacuum auto above", limit_check(&PlanterConfig_CTPlanterControl_vacuum_control_auto_target_limits, 50.5f), 0,
       "The vacuum control automatic target must be between 0 and 50 in."},
      {"CCS auto metric", limit_check(&PlanterConfig_CTPlanterControl_pressure_control_auto_target_limits, 50.5f), 1,
       "The CCS automatic pressure control target must be between 0 and 127 cm."},
      {"vacuum mode 2", limit_check_number(&PlanterConfig_CTPlanterControl_vacuum_control_mode_limits, 2), 0,
       "The vacuum control mode is not one of the allowable options."},
      {"vacuum target avg", limit_check_number(&PlanterConfig_CTPlanterControl_vacuum_control_target_limits, 1), 0, ""},
      {"vacuum target 2", limit_check_number(&PlanterConfig_CTPlanterControl_vacuum_control_target_limits, 2), 0,
       "The vacuum control target is not one of the allowable options."},
      {"CCS mode -1", limit_check_number(&PlanterConfig_CTPlanterControl_pressure_control_mode_limits, -1), 0,
       "The CCS pressure control mode is not one of the allowable options."},
      {"pass closure 2", limit_check_number(&PlanterConfig_CTAdvanced_pass_closure_mode_limits, 2), 0,
       "The pass closure mode is not one of the allowable options."},
  };
  run_limit_cases(cases);
  EXPECT_TRUE(PlanterConfig_CTPlanterControl_cpm_expected_limits().accepts_all);
  EXPECT_TRUE(PlanterConfig_CTAdvanced_incab_module_expected_limits().accepts_all);
}

// Cases are spread over the left and right wing and center fields, so that a field with a wrong
// bound or name has a chance to show up; a pair of cases on one field would not reveal it. Forces
// that can act either way have ranges even around zero: 30000 lb for calibration offsets, 50000
// for cylinder commands and 6000 for the center target.
TEST_F(FixedLimitTablesTest, WeightManagement) {
  // The center force upper limit only goes up from zero; its 11340 kg stands for 25000 lb. In the
  // same way 5000 psi is shown as 34474 kPa and 10 in as 25 cm, rounded from 25.4. The case for
  // the center free weight field expects the words center force automatic target, because the
  // sentence uses the display name and not the field's name.
  const FixedLimitCase cases[] = {
      {"offset low bound", limit_check(&PlanterConfig_CTWeightManagement_left_wing_force_cal_offset_limits, -30000.0f),
       0, ""},
      {"offset above", limit_check(&PlanterConfig_CTWeightManagement_right_center_force_cal_offset_limits, 30000.5f), 0,
       "The right center force calibration offset must be between -30000 and 30000 lb."},
      {"gain 30", limit_check(&PlanterConfig_CTWeightManagement_left_center_force_cal_gain_limits, 30.0f), 0, ""},
      {"gain below", limit_check(&PlanterConfig_CTWeightManagement_right_wing_force_cal_gain_limits, -0.1f), 0,
       "The right wing force calibration gain must be between 0 and 30."},
      {"pressure 5000", limit_check(&PlanterConfig_CTWeightManagement_hitch_max_down_pressure_limits, 5000.0f), 0, ""},
      {"pressure metric", limit_check(&PlanterConfig_CTWeightManagement_wing_max_lift_pressure_limits, 5000.5f), 1,
       "The wing maximum lift pressure must be between 0 and 34474 kPa."},
      {"command bound", limit_check(&PlanterConfig_CTWeightManagement_hitch_cyl_manual_command_limits, -50000.0f), 0,
       ""},
      {"command above", limit_check(&PlanterConfig_CTWeightManagement_left_wing_cyl_manual_command_limits, 50001.0f), 0,
       "The left wing cylinder manual force command must be between -50000 and 50000 lb."},
      {"center target names the force",
       limit_check(&PlanterConfig_CTWeightManagement_center_free_weight_limits, 6000.5f), 0,
       "The center force automatic target must be between -6000 and 6000 lb."},
      {"upper limit below", limit_check(&PlanterConfig_CTWeightManagement_max_force_off_planter_limits, -0.5f), 1,
       "The center force upper limit must be between 0 and 11340 kg."},
      {"wing percent 101", limit_check(&PlanterConfig_CTWeightManagement_wing_percent_target_limits, 101u), 0,
       "The wing percent target must be between 0 and 100 %."},
      {"diameter above", limit_check(&PlanterConfig_CTWeightManagement_wing_cyl_head_diameter_limits, 10.1f), 1,
       "The wing cylinder head diameter must be between 0 and 25 cm."},
      {"advantage above", limit_check(&PlanterConfig_CTWeightManagement_hitch_mech_adv_limits, 65.5f), 0,
       "The hitch cylinder mechanical advantage must be between 0 and 65."},
      {"hitch mode 3", limit_check_number(&PlanterConfig_CTWeightManagement_hitch_mode_limits, 3), 0,
       "The hitch weight management mode is not one of the allowable options."},
      {"hitch mode 2", limit_check_number(&PlanterConfig_CTWeightManagement_hitch_mode_limits, 2), 0, ""},
  };
  run_limit_cases(cases);
  EXPECT_TRUE(PlanterConfig_CTWeightManagement_auto_mode_enabled_limits().accepts_all);
}

// The insecticide limits work in double, so their values are written without the f suffix. As
// floats, 655.34 and 6553.4 would be rounded before the check, and a bound held as a double could
// then refuse them. Both are upper bounds that must pass, while 655.35 and 6553.41 fail.
TEST_F(FixedLimitTablesTest, InsecticideSidedressAndWPrism) {
  // The calibration mass ends at 6.5534 lbs, shown as 6.553 and in metric as 2.973 kg; the
  // application rate of 6553.40 lbs/acre is shown as 7345.51 kg/ha, about 1.1209 times as much.
  // The sidedress width must be at least 1 ft, which is 0.3 m and therefore shown as 0, so 0.5 ft
  // is refused by a sentence that reads 0 to 165 m. Section limits are tighter than the general
  // ones: 1 lb of calibration mass and 15 lbs/acre.
  const FixedLimitCase cases[] = {
      {"start delay 5", limit_check(&PlanterConfig_CTInsecticide_product_start_delay_limits, 5.0), 0, ""},
      {"start delay above", limit_check(&PlanterConfig_CTInsecticide_product_start_delay_limits, 5.001), 0,
       "The kRotor Insecticide Start Delay must be between 0.000 and 5.000 seconds."},
      {"delivery offset", limit_check(&PlanterConfig_CTInsecticide_delivery_offset_limits, 64.0), 0,
       "The kRotor Insecticide Delivery Offset must be between 0.00 and 63.50 in."},
      {"delivery offset metric", limit_check(&PlanterConfig_CTInsecticide_delivery_offset_limits, 64.0), 1,
       "The kRotor Insecticide Delivery Offset must be between 0.00 and 161.29 cm."},
      {"drive ratio 655.34", limit_check(&PlanterConfig_CTInsecticide_drive_ratio_limits, 655.34), 0, ""},
      {"drive ratio above", limit_check(&PlanterConfig_CTInsecticide_drive_ratio_limits, 655.35), 0,
       "The kRotor Insecticide Drive Ratio must be between 0.00 and 655.34."},
      {"cal mass 6.5534", limit_check(&PlanterConfig_CTInsecticide_cal_mass_limits, 6.5534), 0, ""},
      {"cal mass above", limit_check(&PlanterConfig_CTInsecticide_cal_mass_limits, 6.56), 0,
       "The kRotor Insecticide Calibration Mass must be between 0.000 and 6.553 lbs."},
      {"cal mass metric", limit_check(&PlanterConfig_CTInsecticide_cal_mass_limits, 6.56), 1,
       "The kRotor Insecticide Calibration Mass must be between 0.000 and 2.973 kg."},
      {"section cal mass", limit_check(&PlanterConfig_Insecticide_CTInsecticideSection_cal_mass_limits, 1.001), 0,
       "The kRotor Insecticide Calibration Mass must be between 0.000 and 1.000 lbs."},
      {"rate 6553.4 as its message says", limit_check(&PlanterConfig_CTInsecticide_application_rate_limits, 6553.4), 0,
       ""},
      {"rate 6553.41", limit_check(&PlanterConfig_CTInsecticide_application_rate_limits, 6553.41), 0,
       "The kRotor Insecticide Application Rate must be between 0.00 and 6553.40 lbs/acre."},
      {"rate 6553.5 metric", limit_check(&PlanterConfig_CTInsecticide_application_rate_limits, 6553.5), 1,
       "The kRotor Insecticide Application Rate must be between 0.00 and 7345.51 kg/ha."},
      {"section rate", limit_check(&PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits, 15.01), 0,
       "The kRotor Insecticide Section Application Rate must be between 0.00 and 15.00 lbs/acre."},
      {"set point 16", limit_check(&PlanterConfig_CTInsecticide_set_point_limits, 16.0), 0,
       "The kRotor Insecticide Set Points must be between 0.000 and 15.000 lbs."},
      {"hitch type 3", limit_check_number(&PlanterConfig_CTSidedress_hitch_type_limits, 3), 0,
       "The hitch type is not one of the allowable options."},
      {"frame type 4", limit_check_number(&PlanterConfig_CTSidedress_frame_type_limits, 4), 0,
       "The sidedress frame type is not one of the allowable options."},
      {"width below", limit_check(&PlanterConfig_CTSidedress_effective_width_limits, 0.5f), 0,
       "The effective sidedress width must be between 1 and 540 ft."},
      {"width metric", limit_check(&PlanterConfig_CTSidedress_effective_width_limits, 0.5f), 1,
       "The effective sidedress width must be between 0 and 165 m."},
      {"wheel offset y", limit_check(&PlanterConfig_CTOffset_y_limits_sidedress_wheel, 251.0f), 0,
       "The sidedress wheel offset must be between -250 and 250 ft."},
      {"z-value 0.05", limit_check(&PlanterConfig_CTwPrism_orange_tank_z_value_limits, 0.05f), 0, ""},
      {"z-value below", limit_check(&PlanterConfig_CTwPrism_orange_tank_z_value_limits, 0.04f), 0,
       "The wPrism orange tank z-value must be between 0.05 and 5.00."},
      {"blue z-value above", limit_check(&PlanterConfig_CTwPrism_blue_tank_z_value_limits, 5.01f), 0,
       "The wPrism blue tank z-value must be between 0.05 and 5.00."},
      {"transition zone 9", limit_check(&PlanterConfig_CTwPrism_target_transition_zone_limits, 9u), 0,
       "The wPrism target transition zone must be between 10 and 250 seeds."},
  };
  run_limit_cases(cases);
  EXPECT_TRUE(PlanterConfig_CTInsecticide_non_seeding_row_enabled_limits().accepts_all);
}

// A metric sentence may change its name as well as its unit. Ears and price per bushel are named
// per metric ton there, yet their bounds stay at 9999 and 9999.99 without conversion. The
// population and pressure fields do convert: 100 and 50000 seeds per acre times 2.471 become 247
// and 123553 per hectare.
TEST_F(FixedLimitTablesTest, Crop) {
  // 9999.99f is stored as 9999.990234375, slightly over the decimal 9999.99, so the top price
  // passes only if the bound is rounded to float as well. Small bounds lose most in metric: 0.5 in
  // is 1.27 cm, shown as 1, and a population adjustment of 1 to 20000 is shown as 2 to 49421. The
  // active seed index takes -1 and 1000 alike, and the active crop index takes 4000000000, which
  // fits an unsigned 32-bit number but not a signed one. Row choices are refused at 7 and at -1.
  const FixedLimitCase cases[] = {
      {"window 50", limit_check(&PlanterConfig_CTCrop_averaging_window_size_limits, 50u), 0, ""},
      {"window 2500", limit_check(&PlanterConfig_CTCrop_averaging_window_size_limits, 2500u), 0, ""},
      {"window 49", limit_check(&PlanterConfig_CTCrop_averaging_window_size_limits, 49u), 0,
       "The number of seeds to average must be between 50 and 2500."},
      {"misplacement 0.5", limit_check(&PlanterConfig_CTCrop_moderate_misplacement_threshold_limits, 0.5f), 0, ""},
      {"severe misplacement metric", limit_check(&PlanterConfig_CTCrop_severe_misplacement_threshold_limits, 0.4f), 1,
       "The severe misplaced seed limit must be between 1 and 51 cm."},
      {"population 99", limit_check(&PlanterConfig_CTCrop_population_alert_deviation_limits, 99.0f), 0,
       "The population limit must be between 100 and 50000 seeds/acre."},
      {"population metric", limit_check(&PlanterConfig_CTCrop_population_alert_deviation_limits, 99.0f), 1,
       "The population limit must be between 247 and 123553 seeds/hectare."},
      {"alarm 59", limit_check(&PlanterConfig_CTCrop_population_alarm_low_pct_limits, 59.0f), 1,
       "The population alarm limit must be between 60 and 100 %."},
      {"singulation 100.5", limit_check(&PlanterConfig_CTCrop_singulation_alert_limit_limits, 100.5f), 0,
       "The singulation limit must be between 0 and 100 %."},
      {"SRI 36", limit_check(&PlanterConfig_CTCrop_sri_alert_threshold_limits, 36.0f), 0,
       "The SRI threshold must be between 1 and 35."},
      {"ride quality -1", limit_check(&PlanterConfig_CTCrop_ride_quality_alert_limit_limits, -1.0f), 0,
       "The ride quality limit must be between 0 and 100 %."},
      {"ear loss 9.9", limit_check(&PlanterConfig_CTCrop_ear_loss_per_skip_limits, 9.9f), 0, ""},
      {"ear loss 10", limit_check(&PlanterConfig_CTCrop_ear_loss_per_skip_limits, 10.0f), 0,
       "The ear loss per skip must be between 0.0 and 9.9."},
      {"ears per ton", limit_check(&PlanterConfig_CTCrop_ears_per_bushel_limits, 10000.0f), 1,
       "The ears per metric ton must be between 0 and 9999."},
      {"price 9999.99", limit_check(&PlanterConfig_CTCrop_price_per_bushel_limits, 9999.99f), 0, ""},
      {"price 10000", limit_check(&PlanterConfig_CTCrop_price_per_bushel_limits, 10000.0f), 0,
       "The price per bushel must be between 0.00 and 9999.99."},
      {"price per ton", limit_check(&PlanterConfig_CTCrop_price_per_bushel_limits, 10000.0f), 1,
       "The price per metric ton must be between 0.00 and 9999.99."},
      {"loss alarm", limit_check(&PlanterConfig_CTCrop_loss_alarm_threshold_limits, -0.01f), 0,
       "The loss alarm limit must be between 0.00 and 9999.99."},
      {"upper pressure 101", limit_check(&PlanterConfig_CTCrop_liquid_pressure_threshold_max_limits, 101.0f), 1,
       "The upper liquid pressure threshold must be between 0 and 689 kPa."},
      {"lower pressure 101", limit_check(&PlanterConfig_CTCrop_liquid_pressure_threshold_min_limits, 101.0f), 0,
       "The lower liquid pressure threshold must be between 0 and 100 psi."},
      {"flow deviation", limit_check(&PlanterConfig_CTCrop_liquid_flow_deviation_limit_limits, 51.0f), 0,
       "The liquid flow deviation limit must be between 0 and 50 Gal / Acre."},
      {"flow deviation metric", limit_check(&PlanterConfig_CTCrop_liquid_flow_deviation_limit_limits, 51.0f), 1,
       "The liquid flow deviation limit must be between 0 and 468 L / Hectare."},
      {"display mode always", limit_check_number(&PlanterConfig_CTCrop_singulation_spacing_display_mode_limits, 2), 0,
       ""},
      {"display mode 3", limit_check_number(&PlanterConfig_CTCrop_singulation_spacing_display_mode_limits, 3), 0,
       "The singulation/spacing display mode is not one of the allowable options."},
      {"adjustment 0", limit_check(&PlanterConfig_CTCrop_display_population_adjustment_limits, 0u), 1,
       "The population adjustment must be between 2 and 49421 seeds/hectare."},
      {"default tank 1", limit_check(&PlanterConfig_CTCrop_default_tank_limits, 1u), 0, ""},
      {"default tank 2", limit_check(&PlanterConfig_CTCrop_default_tank_limits, 2u), 0,
       "The Crop Default Tank must be between 0 and 1."},
      {"active", limit_check(&PlanterConfig_CTCrop_active_limits, true), 0, ""},
      {"auto target", limit_check(&PlanterConfig_CTCrop_population_auto_target_enabled_limits, false), 0, ""},
      {"seed index -1", limit_check(&PlanterConfig_CTCrop_seed_active_index_limits, -1), 0, ""},
      {"seed index 1000", limit_check(&PlanterConfig_CTCrop_seed_active_index_limits, 1000), 0, ""},
      {"crop index", limit_check(&CTPlanterConfig_crop_active_index_limits, 4000000000u), 0, ""},
      {"crop planter odd rows", limit_check_number(&PlanterConfig_CTPlanter_active_rows_limits_crop, 1), 0, ""},
      {"crop planter rows 7", limit_check_number(&PlanterConfig_CTPlanter_active_rows_limits_crop, 7), 0,
       "The crop planter active rows is not one of the allowable options."},
      {"crop exit 1 rows 7", limit_check_number(&PlanterConfig_CTPlanter_exit1_rows_limits_crop, 7), 0,
       "The crop planter exit 1 rows is not one of the allowable options."},
      {"crop Kalvorn custom", limit_check_number(&PlanterConfig_CTKalvorn_enabled_rows_limits_crop, 6), 0, ""},
      {"crop Kalvorn rows -1", limit_check_number(&PlanterConfig_CTKalvorn_enabled_rows_limits_crop, -1), 0,
       "The crop Kalvorn enabled rows is not one of the allowable options."},
  };
  run_limit_cases(cases);
  // The population factor is compared as a full double and the pressure factor on the next line as
  // a widened float. The shown bounds round to whole numbers and would hardly reveal a change of
  // precision; these two lines do.
  EXPECT_EQ(PlanterConfig_CTCrop_population_alert_deviation_limits().factor, 2.471053816137119);
  EXPECT_EQ(PlanterConfig_CTCrop_liquid_pressure_threshold_max_limits().factor, static_cast<double>(6.8947625f));
}

// The free fields are tried with unusual input: the smallest and largest 32-bit numbers as ids, an
// empty lot number, a name of 300 characters, a shape holding a percent sequence, and a company
// name made of the byte FF, which is not valid UTF-8. They must all pass, so a length or content
// rule added to one of them would show up here.
TEST_F(FixedLimitTablesTest, SeedHybridAndCatalogue) {
  // The lowest id is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int and
  // -2147483648 would therefore be of a wider type. Metric changes both name and bounds here:
  // 100000 seeds per pound is shown as 220459 seeds per kilogram, and 500 pounds per unit times
  // 0.4536 is 226.8, shown as 227 kilograms per unit.
  const FixedLimitCase cases[] = {
      {"tank 0", limit_check(&PlanterConfig_Crop_CTSeedHybrid_active_tank_limits, 0u), 0, ""},
      {"tank 1", limit_check(&PlanterConfig_Crop_CTSeedHybrid_active_tank_limits, 1u), 0, ""},
      {"tank 2", limit_check(&PlanterConfig_Crop_CTSeedHybrid_active_tank_limits, 2u), 0,
       "The seed variety active tank must be between 0 and 1."},
      {"seeds per unit 1000000", limit_check(&PlanterConfig_Crop_CTSeedHybrid_seeds_per_unit_limits, 1000000u), 0, ""},
      {"seeds per unit above", limit_check(&PlanterConfig_Crop_CTSeedHybrid_seeds_per_unit_limits, 1000001u), 1,
       "The seeds per unit must be between 0 and 1000000."},
      {"seeds per pound 100000", limit_check(&PlanterConfig_Crop_CTSeedHybrid_seeds_per_pound_limits, 100000.0), 0, ""},
      {"seeds per pound above", limit_check(&PlanterConfig_Crop_CTSeedHybrid_seeds_per_pound_limits, 100001.0), 0,
       "The seeds per pound must be between 0 and 100000."},
      {"seeds per kilogram", limit_check(&PlanterConfig_Crop_CTSeedHybrid_seeds_per_pound_limits, 100001.0), 1,
       "The seeds per kilogram must be between 0 and 220459."},
      {"pounds per unit 500", limit_check(&PlanterConfig_Crop_CTSeedHybrid_pounds_per_unit_limits, 500.0), 0, ""},
      {"pounds per unit above", limit_check(&PlanterConfig_Crop_CTSeedHybrid_pounds_per_unit_limits, 500.5), 0,
       "The pounds per unit must be between 0 and 500."},
      {"kilograms per unit", limit_check(&PlanterConfig_Crop_CTSeedHybrid_pounds_per_unit_limits, 500.5), 1,
       "The kilograms per unit must be between 0 and 227."},
      {"rows custom", limit_check_number(&PlanterConfig_Crop_CTSeedHybrid_rows_limits, 5), 0, ""},
      {"rows 6", limit_check_number(&PlanterConfig_Crop_CTSeedHybrid_rows_limits, 6), 0,
       "The seed variety rows is not one of the allowable options."},
      {"size setting 2", limit_check_number(&PlanterConfig_Crop_CTSeedHybrid_size_setting_limits, 2), 0,
       "The seed variety size setting is not one of the allowable options."},
      {"active -1", limit_check(&PlanterConfig_Crop_CTSeedHybrid_active_limits, -1), 0, ""},
      {"active 7", limit_check(&PlanterConfig_Crop_CTSeedHybrid_active_limits, 7), 0, ""},
      {"empty lot number", limit_check(&PlanterConfig_Crop_CTSeedHybrid_lot_number_limits, std::string()), 0, ""},
      {"shape", limit_check(&PlanterConfig_Crop_CTSeedHybrid_shape_limits, std::string("%s flat")), 0, ""},
      {"row off", limit_check(&PlanterConfig_Crop_CTSeedHybrid_row_active_limits, false), 0, ""},
      {"crop id", limit_check(&CTRyzelCrop_id_limits, -2147483647 - 1), 0, ""},
      {"crop name", limit_check(&CTRyzelCrop_name_limits, std::string(300, 'c')), 0, ""},
      {"hybrid id", limit_check(&CTRyzelHybrid_id_limits, 2147483647), 0, ""},
      {"hybrid name", limit_check(&CTRyzelHybrid_name_limits, std::string()), 0, ""},
      {"company id", limit_check(&CTRyzelCompany_id_limits, -1), 0, ""},
      {"company name", limit_check(&CTRyzelCompany_name_limits, std::string("\xFF")), 0, ""},
  };
  run_limit_cases(cases);
  // Seeds per pound convert by the inverse of the mass factor on the next line. 1 / 0.4536 in
  // plain decimals is 2.2045855379, but the float 0.4536f is slightly smaller, and its inverse in
  // double is the 2.2045855893678765 expected here. Deriving it from the decimal would fail the
  // exact comparison.
  EXPECT_EQ(PlanterConfig_Crop_CTSeedHybrid_seeds_per_pound_limits().factor, 2.2045855893678765);
  EXPECT_EQ(PlanterConfig_Crop_CTSeedHybrid_pounds_per_unit_limits().factor, static_cast<double>(0.4536f));
  // The display name depends on the unit system, so the flag is stored before the limits are built
  // and asked for it. It stays on until the fixture's teardown sets it back to 0, and a check
  // added below would run in metric.
  metric_units_shown.store(1);
  EXPECT_EQ(PlanterConfig_Crop_CTSeedHybrid_pounds_per_unit_limits().get_display_name(), "kilograms per unit");
}

}  // namespace
