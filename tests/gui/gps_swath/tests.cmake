list(APPEND ORV_GUI_TESTS gps_swath/gps/gps_configuration_tables_test.cpp
     gps_swath/gps_swath_field_tables_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/config_swath_control_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/config_swath_calibration_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/gps/config_gps_configuration_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/gps/config_gps_setup_screen_test.cpp
     gps_swath/gps/config_gps_offset_edit_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/config_swath_control_style_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/config_swath_coverage_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/gps/config_gps_offset_check_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/gps/config_gps_raw_log_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/gps/config_tractor_model_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/record_boundary_screen_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath/simulated_headlands_screen_test.cpp)
