list(APPEND ORV_GUI_SOURCES diagnostics/system_log_screen.cpp diagnostics/system_log_details.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_tab_layout.cpp diagnostics/diag_update_notice.cpp
     diagnostics/diag_tab_drawing.cpp diagnostics/stand_diagram.cpp diagnostics/diagnostic_notes.cpp
     diagnostics/config_diagnostic_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/level_two_layout.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/config_diagnostic_level_two_screen.cpp diagnostics/level_two_drawing.cpp
     diagnostics/level_two_texts.cpp diagnostics/level_two_touch.cpp diagnostics/level_two_row_texts.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/krotor_level_two_columns.cpp diagnostics/krotor_level_two_screen.cpp
     diagnostics/krotor_level_two_values.cpp diagnostics/krotor_level_two_states.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/blower_control_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/flow_reducer_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/systems_level_two_readings.cpp diagnostics/systems_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/level_two_row_module_screen.cpp diagnostics/wprism_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/tessikfirmer_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/level_two_event_filters.cpp diagnostics/config_diagnostic_level_two_meridox_screen.cpp
     diagnostics/config_diagnostic_level_two_kdose_screen.cpp diagnostics/kdose_level_two_values.cpp
     diagnostics/kdose_level_two_bottom_values.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/vellox_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/tessik_connector_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/rum_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/kalvorn_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/gyro_accel_test.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/gyro_accelerometer_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/device_status_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/level_two_seed_counts.cpp
     diagnostics/level_two_seed_sensor.cpp diagnostics/srm_level_two_screen.cpp
     diagnostics/seed_data_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/load_cell_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/aux_channel_texts.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/aux_channel_sources.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/aux_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/hidden_diag_screen.cpp diagnostics/hidden_diag_files.cpp)
