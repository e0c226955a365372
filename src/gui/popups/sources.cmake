list(APPEND ORV_GUI_SOURCES popups/gui_popups.cpp popups/popup_manager.cpp popups/popup_window.cpp)
