list(APPEND ORV_GUI_SOURCES row_drives/insecticide_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/config_motor_screen.cpp)
