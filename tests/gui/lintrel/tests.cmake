list(APPEND ORV_GUI_TESTS lintrel/status_source_color_test.cpp)
