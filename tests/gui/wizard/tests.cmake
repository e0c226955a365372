list(APPEND ORV_GUI_TESTS wizard/config_wizard_test.cpp wizard/lnm_bump_hold_wizard_test.cpp)
