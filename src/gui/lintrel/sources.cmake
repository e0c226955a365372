list(APPEND ORV_GUI_SOURCES lintrel/status_source_color.cpp)
