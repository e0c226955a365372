list(APPEND ORV_GUI_TESTS gps_swath/gps_configuration_tables_test.cpp gps_swath/terravo_parameter_tables_test.cpp
     gps_swath/gps_swath_field_tables_test.cpp)
list(APPEND ORV_GUI_TESTS gps_swath/swath_section_map_test.cpp gps_swath/config_swath_control_screen_test.cpp)
