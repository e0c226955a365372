list(APPEND ORV_GUI_TESTS popups/popup_request_test.cpp popups/popup_manager_test.cpp popups/popup_isolation.cpp)
