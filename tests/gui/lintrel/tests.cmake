list(APPEND ORV_GUI_TESTS lintrel/liquid_motor_calibration_buttons_test.cpp lintrel/status_source_color_test.cpp
     lintrel/lintrel_krotor_control_screen_test.cpp)
