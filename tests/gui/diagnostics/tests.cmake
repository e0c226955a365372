list(APPEND ORV_GUI_TESTS diagnostics/rounded_button_test.cpp diagnostics/gyro_accelerometer_test_screen_test.cpp
     diagnostics/device_status_list_area_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/system_log_screen_test.cpp diagnostics/system_log_details_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/diag_state_test.cpp diagnostics/diagnostic_system_types_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/level_two_layout_test.cpp)
