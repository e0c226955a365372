list(APPEND ORV_DATAPROC_SOURCES monitors/autoload_status/autoload_status.cpp monitors/cab_control/cab_control_monitor.cpp monitors/field_records/field_map_index.cpp monitors/field_records/field_map_index_file.cpp monitors/seed_sensing/live_seed_monitors.cpp monitors/planting_diagnostics/planting_diagnostics.cpp monitors/krotor/krotor_insecticide.cpp monitors/krotor/krotor_insecticide_applied.cpp monitors/field_records/snapshots.cpp
  monitors/swath_status/swath_section_status.cpp monitors/vr_drives/vr_drive_state.cpp monitors/vr_drives/vr_drive_reports.cpp monitors/vr_drives/manual_vr.cpp
  monitors/population_monitor/population_targets.cpp monitors/population_monitor/population_set_points.cpp monitors/population_monitor/population_sends.cpp
  monitors/population_monitor/hex_shaft_error.cpp monitors/population_monitor/population_row_states.cpp monitors/population_monitor/row_failure_monitor.cpp
  monitors/population_monitor/row_failure_alarms.cpp monitors/population_monitor/live_planting_rows.cpp monitors/row_modules/srm_events.cpp monitors/row_modules/srm_events_update.cpp
  monitors/seed_sensing/glimora_prep_status.cpp monitors/calibrations/liquid_motor_cal.cpp monitors/calibrations/clutch_delay_samples.cpp
  monitors/calibrations/clutch_cal_file.cpp monitors/calibrations/clutch_cal_export.cpp monitors/calibrations/gear_ratio_averages.cpp
  monitors/calibrations/swath_clutch_cal.cpp monitors/calibrations/swath_clutch_transitions.cpp monitors/calibrations/clutch_manual_result.cpp
  monitors/calibrations/vr_gear_ratio_cal.cpp monitors/seed_sensing/dusty_conditions_monitor.cpp monitors/seed_sensing/spacing_stability_monitor.cpp
  monitors/shared/monitor_log.cpp monitors/shared/screen_helpers.cpp
  monitors/kdose/kdose_flow_limits.cpp monitors/kdose/kdose_flow_baseline.cpp monitors/kdose/kdose_flow_alarm.cpp monitors/kdose/kdose_manual_rates.cpp monitors/kdose/kdose_status_packets.cpp
  monitors/kdose/kdose_status_config.cpp monitors/kdose/kdose_status_diagnostics.cpp monitors/kdose/kdose_status_applied.cpp
  monitors/liquid/liquid_rate_control.cpp monitors/liquid/liquid_readings.cpp)
