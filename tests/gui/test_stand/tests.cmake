list(APPEND ORV_GUI_TESTS test_stand/edit_hybrid_buttons_test.cpp)
list(APPEND ORV_GUI_TESTS test_stand/counter_detail_screen_test.cpp)
list(APPEND ORV_GUI_TESTS test_stand/seed_diagnostics_screen_test.cpp)
