list(APPEND ORV_GUI_SOURCES crops/config_alert_economics_screen.cpp)
list(APPEND ORV_GUI_SOURCES crops/config_crops_tab_screen.cpp)
