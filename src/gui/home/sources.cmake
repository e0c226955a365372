list(APPEND ORV_GUI_SOURCES home/splash_screen.cpp home/dashboard_screen.cpp home/dashboard_strip.cpp
     home/dashboard_tile_drawing.cpp)
