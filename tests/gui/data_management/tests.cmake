list(APPEND ORV_GUI_TESTS data_management/field_service_test.cpp)
list(APPEND ORV_GUI_TESTS data_management/config_field_screen_test.cpp)
