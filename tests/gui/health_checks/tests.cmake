list(APPEND ORV_GUI_TESTS health_checks/screenshot_tour_paths_test.cpp
     health_checks/health_checks_field_tables_test.cpp)
list(APPEND ORV_GUI_TESTS health_checks/krotor_insecticide_calibration_screen_test.cpp)
