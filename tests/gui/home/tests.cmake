list(APPEND ORV_GUI_TESTS home/splash_screen_test.cpp)
