list(APPEND ORV_GUI_SOURCES home/splash_screen.cpp)
