list(APPEND ORV_GUI_TESTS config_screen/setting_button_test.cpp config_screen/config_screen_test.cpp
     config_screen/config_tab_bar_test.cpp config_screen/config_setting_buttons_test.cpp)
list(APPEND ORV_GUI_TESTS config_screen/setup_value_entry_test.cpp)
list(APPEND ORV_GUI_TESTS config_screen/selection_apply_test.cpp)
