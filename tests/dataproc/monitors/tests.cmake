list(APPEND ORV_DATAPROC_TESTS monitors/cab_control_monitor_test.cpp monitors/position_history_test.cpp
     monitors/population_set_points_test.cpp monitors/row_failure_monitor_test.cpp
     monitors/population_row_states_test.cpp monitors/hex_shaft_error_test.cpp monitors/live_planting_rows_test.cpp
     monitors/vr_drive_state_test.cpp monitors/swath_section_status_test.cpp monitors/srm_events_test.cpp
     monitors/kdose_flow_limits_test.cpp monitors/kdose_manual_rates_test.cpp monitors/kdose_status_packets_test.cpp)
