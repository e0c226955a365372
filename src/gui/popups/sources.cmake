list(APPEND ORV_GUI_SOURCES popups/popup_manager.cpp popups/popup_window.cpp)
