list(APPEND ORV_GUI_TESTS health_checks/screenshot_tour_entries_test.cpp
     health_checks/health_checks_field_tables_test.cpp)
list(APPEND ORV_GUI_TESTS health_checks/screenshot_tour_test.cpp)
list(APPEND ORV_GUI_TESTS health_checks/planter_control_screens_test.cpp)
list(APPEND ORV_GUI_TESTS health_checks/gyro_zeroing_screen_test.cpp)
list(APPEND ORV_GUI_TESTS health_checks/krotor_insecticide_calibration_screen_test.cpp)
