list(APPEND ORV_GUI_SOURCES config_screen/setting_button.cpp)
