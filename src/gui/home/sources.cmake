list(APPEND ORV_GUI_SOURCES home/status_screens/splash_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/status_screens/replay_status_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/row_details/row_details_screen.cpp home/row_details/row_details_figures.cpp
     home/row_details/row_details_layout.cpp)
list(APPEND ORV_GUI_SOURCES home/display/dashboard_layout_screen.cpp
     home/display/config_dashboard_buttons_screen.cpp home/display/config_dashboard_left_buttons_screen.cpp
     home/display/config_dashboard_map_buttons_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/status_screens/glimora_screen.cpp home/status_screens/weather_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/display/config_display_screen.cpp home/display/config_display_edits.cpp
     home/display/config_display_layout.cpp home/display/config_display_brightness_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/notes/notes_screen.cpp home/notes/notes_screen_actions.cpp home/notes/notes_audio.cpp)
list(APPEND ORV_GUI_SOURCES home/display/touchscreen_cal_screen.cpp)
