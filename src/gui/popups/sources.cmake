list(APPEND ORV_GUI_SOURCES popups/gui_popups.cpp popups/popup_list.cpp popups/popup_manager.cpp)
