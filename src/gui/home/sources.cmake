list(APPEND ORV_GUI_SOURCES home/splash_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/replay_status_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/row_details_screen.cpp home/row_details_figures.cpp home/row_details_layout.cpp)
list(APPEND ORV_GUI_SOURCES home/level2_population_screen.cpp home/level2_singulation_screen.cpp
     home/level2_sri_screen.cpp home/level2_vacuum_screen.cpp
     home/level2_ride_quality_screen.cpp home/level2_economic_loss_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/dashboard_layout_screen.cpp
     home/config_dashboard_buttons_screen.cpp home/config_dashboard_left_buttons_screen.cpp
     home/config_dashboard_map_buttons_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/glimora_screen.cpp home/weather_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/config_display_screen.cpp home/config_display_edits.cpp home/config_display_layout.cpp
     home/config_display_brightness_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/notes_screen.cpp home/notes_screen_actions.cpp home/notes_audio.cpp)
list(APPEND ORV_GUI_SOURCES home/touchscreen_cal_screen.cpp)
list(APPEND ORV_GUI_SOURCES home/level2_placement_screen.cpp)
