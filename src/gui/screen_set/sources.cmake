list(APPEND ORV_GUI_SOURCES screen_set/screen_set.cpp)
list(APPEND ORV_GUI_SOURCES screen_set/screen_table.cpp screen_set/screenshot_tour.cpp
     screen_set/screenshot_tour_entries.cpp screen_set/screenshot_entry.cpp screen_set/window_text_log.cpp)
