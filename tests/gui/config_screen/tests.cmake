list(APPEND ORV_GUI_TESTS config_screen/setting_button_test.cpp)
