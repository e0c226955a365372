list(APPEND ORV_GUI_TESTS crops/config_alert_economics_screen_test.cpp)
list(APPEND ORV_GUI_TESTS crops/config_crops_tab_screen_test.cpp)
# The crop list from a small hybrid catalogue written by the tests (another
# folder may list the byte writer too).
list(APPEND ORV_GUI_TESTS ../config/hybrid_catalogue_writer.cpp ../config/catalogue_writer.cpp
     ../config/scoped_hybrid_catalogue.cpp)
list(REMOVE_DUPLICATES ORV_GUI_TESTS)
list(APPEND ORV_GUI_TESTS crops/config_hybrids_screen_test.cpp)
list(APPEND ORV_GUI_TESTS crops/config_edit_hybrid_screen_test.cpp)
list(APPEND ORV_GUI_TESTS crops/config_edit_hybrid_choice_test.cpp)
list(APPEND ORV_GUI_TESTS crops/hybrid_prescription_follow_up_test.cpp)
