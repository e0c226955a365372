list(APPEND ORV_GUI_TESTS crops/config_alert_economics_screen_test.cpp)
list(APPEND ORV_GUI_TESTS crops/config_crops_tab_screen_test.cpp)
