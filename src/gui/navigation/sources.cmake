list(APPEND ORV_GUI_SOURCES navigation/current_window.cpp navigation/wizard_hook.cpp)
list(APPEND ORV_GUI_SOURCES navigation/window_switch.cpp)
list(APPEND ORV_GUI_SOURCES navigation/popup_presence.cpp)
list(APPEND ORV_GUI_SOURCES navigation/row_failure_seen.cpp)
