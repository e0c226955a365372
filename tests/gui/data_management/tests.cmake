list(APPEND ORV_GUI_TESTS data_management/field_service_test.cpp)
