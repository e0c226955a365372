list(APPEND ORV_GUI_SOURCES home/splash_screen.cpp home/dashboard_screen.cpp home/dashboard_strip.cpp)
