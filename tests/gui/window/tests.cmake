list(APPEND ORV_GUI_TESTS window/window_history_test.cpp)
