list(APPEND ORV_GUI_TESTS wizard/config_wizard_test.cpp)
