list(APPEND ORV_GUI_SOURCES diagnostics/logs_tools/system_log_screen.cpp diagnostics/logs_tools/system_log_details.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_tab/diag_tab_layout.cpp diagnostics/diag_tab/diag_update_notice.cpp
     diagnostics/diag_tab/diag_tab_drawing.cpp diagnostics/diag_tab/stand_diagram.cpp
     diagnostics/diag_tab/diagnostic_notes.cpp diagnostics/diag_tab/config_diagnostic_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diagnostic_pages_base/level_two_layout.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.cpp
     diagnostics/diagnostic_pages_base/level_two_drawing.cpp diagnostics/diagnostic_pages_base/level_two_texts.cpp
     diagnostics/diagnostic_pages_base/level_two_touch.cpp diagnostics/diagnostic_pages_base/level_two_row_texts.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/drive_pages/krotor_level_two_columns.cpp
     diagnostics/drive_pages/krotor_level_two_screen.cpp diagnostics/drive_pages/krotor_level_two_values.cpp
     diagnostics/drive_pages/krotor_level_two_states.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/drive_pages/blower_control_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/drive_pages/flow_reducer_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/drive_pages/systems_level_two_readings.cpp
     diagnostics/drive_pages/systems_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diagnostic_pages_base/level_two_row_module_screen.cpp
     diagnostics/row_module_pages/wprism_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/tessikfirmer_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diagnostic_pages_base/level_two_event_filters.cpp
     diagnostics/kdose_pages/config_diagnostic_level_two_meridox_screen.cpp
     diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.cpp
     diagnostics/kdose_pages/kdose_level_two_values.cpp diagnostics/kdose_pages/kdose_level_two_bottom_values.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/vellox_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/tessik_connector_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/rum_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/drive_pages/kalvorn_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/logs_tools/gyro_accel_test.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/logs_tools/gyro_accelerometer_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diag_tab/device_status_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/diagnostic_pages_base/level_two_seed_counts.cpp
     diagnostics/diagnostic_pages_base/level_two_seed_sensor.cpp diagnostics/row_module_pages/srm_level_two_screen.cpp
     diagnostics/row_module_pages/config_diagnostic_level_two_seed_data_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/load_cell_level_two_screen.cpp
     diagnostics/row_module_pages/load_cell_rows.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/aux_channel_texts.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/aux_channel_sources.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/row_module_pages/aux_level_two_screen.cpp)
list(APPEND ORV_GUI_SOURCES diagnostics/logs_tools/hidden_diag_screen.cpp diagnostics/logs_tools/hidden_diag_files.cpp)
