list(APPEND ORV_GUI_SOURCES screen_set/screen_set.cpp)
