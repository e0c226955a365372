list(APPEND ORV_GUI_TESTS liquid/kdose_control_screens_test.cpp liquid/liquid_field_tables_test.cpp)
list(APPEND ORV_GUI_TESTS liquid/kdose_setup_screen_test.cpp)
list(APPEND ORV_GUI_TESTS liquid/kdose_hd_product_setup_screen_test.cpp)
list(APPEND ORV_GUI_TESTS liquid/kdose_hd_control_screen_test.cpp)
