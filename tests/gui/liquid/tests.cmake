list(APPEND ORV_GUI_TESTS liquid/kdose_control_screens_test.cpp)
