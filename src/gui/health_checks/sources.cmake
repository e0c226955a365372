list(APPEND ORV_GUI_SOURCES health_checks/screenshot_tour.cpp)
