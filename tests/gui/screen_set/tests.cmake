list(APPEND ORV_GUI_TESTS screen_set/installed_screen_set.cpp)
list(APPEND ORV_GUI_TESTS screen_set/screen_table_test.cpp screen_set/every_window_drawn_test.cpp
     screen_set/every_window_logged_test.cpp
     screen_set/screenshot_tour_test.cpp screen_set/screenshot_tour_entries_test.cpp
     screen_set/gui_data_packets_test.cpp)
list(APPEND ORV_GUI_TESTS screen_set/neighbour_screen_tables_test.cpp screen_set/hub_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS screen_set/live_seed_gauge_tiles_test.cpp screen_set/window_text_log_test.cpp)
