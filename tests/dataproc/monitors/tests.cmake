list(APPEND ORV_DATAPROC_TESTS monitors/cab_control_monitor_test.cpp monitors/snapshot_gps_history_test.cpp monitors/snapshots_test.cpp monitors/field_map_index_test.cpp monitors/live_seed_subscriptions_test.cpp monitors/planting_diagnostics_test.cpp monitors/krotor_insecticide_test.cpp monitors/krotor_insecticide_applied_test.cpp
     monitors/population_set_points_test.cpp monitors/row_failure_monitor_test.cpp
     monitors/population_row_states_test.cpp monitors/hex_shaft_error_test.cpp monitors/live_planting_rows_test.cpp
     monitors/vr_drive_state_test.cpp monitors/swath_section_status_test.cpp monitors/srm_events_test.cpp monitors/glimora_prep_status_test.cpp monitors/liquid_motor_cal_test.cpp
     monitors/clutch_delay_samples_test.cpp monitors/clutch_cal_file_test.cpp monitors/clutch_cal_export_test.cpp
     monitors/gear_ratio_averages_test.cpp monitors/swath_clutch_cal_test.cpp
     monitors/swath_clutch_samples_test.cpp monitors/clutch_manual_result_test.cpp monitors/vr_gear_ratio_cal_test.cpp
     monitors/autoload_status_test.cpp monitors/spacing_monitors_test.cpp
     monitors/kdose_flow_limits_test.cpp monitors/kdose_flow_baseline_test.cpp monitors/kdose_flow_alarm_test.cpp monitors/kdose_manual_rates_test.cpp monitors/kdose_status_packets_test.cpp
     monitors/kdose_status_config_test.cpp monitors/kdose_status_diagnostics_test.cpp
     monitors/liquid_rate_control_test.cpp monitors/liquid_readings_test.cpp monitors/screen_helpers_test.cpp)
