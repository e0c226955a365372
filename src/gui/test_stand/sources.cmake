list(APPEND ORV_GUI_SOURCES test_stand/cx_ultra_print.cpp)
