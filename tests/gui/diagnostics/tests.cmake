list(APPEND ORV_GUI_TESTS diagnostics/rounded_button_test.cpp diagnostics/gyro_accelerometer_test_screen_test.cpp
     diagnostics/device_status_list_area_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/diag_tab_layout_test.cpp diagnostics/diag_update_notice_test.cpp
     diagnostics/diag_tab_drawing_test.cpp diagnostics/config_diagnostic_screen_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/diag_state_test.cpp diagnostics/diagnostic_system_types_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/config_diagnostic_info_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/diagnostic_row_systems_test.cpp diagnostics/diagnostic_lintrel_nimbrel_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/diagnostic_info_gui_data_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/level_two_layout_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/config_diagnostic_level_two_screen_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/level_two_texts_test.cpp)
