list(APPEND ORV_GUI_SOURCES dashboard_base/bottom_strip_state.cpp)
