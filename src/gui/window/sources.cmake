list(APPEND ORV_GUI_SOURCES window/gui_toolkit.cpp window/display_connection.cpp window/main_window.cpp
     window/window_history.cpp window/window_manager.cpp window/wizard_hook.cpp window/current_window.cpp)
