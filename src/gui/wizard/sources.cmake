list(APPEND ORV_GUI_SOURCES wizard/config_wizard.cpp)
