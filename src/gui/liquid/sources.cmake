list(APPEND ORV_GUI_SOURCES liquid/kdose_control_screens.cpp)
