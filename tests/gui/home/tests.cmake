list(APPEND ORV_GUI_TESTS home/status_screens/splash_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/level_two/level2_screens_test.cpp home/level2_paging_test.cpp
     home/status_screens/replay_status_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/level_two/row_details_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/display/dashboard_layout_screens_test.cpp)
list(APPEND ORV_GUI_TESTS home/status_screens/glimora_screen_test.cpp
     home/status_screens/weather_control_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/display/config_display_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/display/config_display_brightness_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/notes_file_test.cpp home/notes/notes_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/display/touchscreen_cal_screen_test.cpp)
