list(APPEND ORV_DATAPROC_TESTS monitors/cab_control_monitor_test.cpp monitors/snapshot_gps_history_test.cpp monitors/snapshots_test.cpp monitors/field_map_index_test.cpp monitors/live_seed_subscriptions_test.cpp monitors/planting_diagnostics_test.cpp monitors/krotor_insecticide_test.cpp
     monitors/population_set_points_test.cpp monitors/row_failure_monitor_test.cpp
     monitors/population_row_states_test.cpp monitors/hex_shaft_error_test.cpp monitors/live_planting_rows_test.cpp
     monitors/vr_drive_state_test.cpp monitors/swath_section_status_test.cpp)
