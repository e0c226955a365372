list(APPEND ORV_GUI_TESTS popups/popup_list_test.cpp popups/gui_popups_test.cpp)
