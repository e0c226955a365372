list(APPEND ORV_GUI_TESTS downforce/nimbrel/weight_mgmt_control_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/down_force/down_force_static_tables_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/nimbrel/weight_mgmt_auto_setup_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/kalvorn/kalvorn_test_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/kalvorn/kalvorn_voltage_current_test_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/kalvorn/kalvorn_vc_results_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/kalvorn/kalvorn_force_rows_test.cpp
     downforce/kalvorn/kalvorn_applied_force_test_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/kalvorn/kalvorn_air_purge_test_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/down_force/config_down_force_setup_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/down_force/down_force_control_screen_test.cpp
     downforce/down_force/down_force_target_text_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/down_force/down_force_cal_screen_test.cpp)
list(APPEND ORV_GUI_TESTS downforce/nimbrel/nimbrel_diagnostics_screen_test.cpp)
