list(APPEND ORV_GUI_TESTS home/splash_screen_test.cpp home/dashboard_tile_drawing_test.cpp home/dashboard_screen_test.cpp
     home/dashboard_strip_test.cpp home/dashboard_command_cells_test.cpp home/dashboard_update_steps_test.cpp
     home/gui_stress_timer_test.cpp)
list(APPEND ORV_GUI_TESTS home/level2_screens_test.cpp home/level2_paging_test.cpp home/replay_status_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/row_details_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/config_dash_view_screen_test.cpp home/dashboard_layout_screens_test.cpp)
list(APPEND ORV_GUI_TESTS home/glimora_screen_test.cpp home/weather_control_screen_test.cpp
     home/dashboard_duv_summary_test.cpp)
list(APPEND ORV_GUI_TESTS home/config_display_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/config_display_brightness_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/notes_file_test.cpp home/notes_screen_test.cpp)
list(APPEND ORV_GUI_TESTS home/touchscreen_cal_screen_test.cpp)
