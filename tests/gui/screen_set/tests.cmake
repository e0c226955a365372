list(APPEND ORV_GUI_TESTS screen_set/installed_screen_set.cpp)
