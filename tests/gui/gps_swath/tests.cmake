list(APPEND ORV_GUI_TESTS gps_swath/gps_configuration_tables_test.cpp gps_swath/terravo_parameter_tables_test.cpp
     gps_swath/gps_swath_field_tables_test.cpp)
