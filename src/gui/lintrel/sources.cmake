list(APPEND ORV_GUI_SOURCES lintrel/liquid_motor_calibration_buttons.cpp lintrel/lintrel_liquid_control_tables.cpp
     lintrel/status_source_color.cpp lintrel/lintrel_krotor_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/lintrel_diagnostics_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/config_lintrel_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/lintrel_liquid_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/config_alert_lintrel_liquid_screen.cpp lintrel/lintrel_editor_back.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/config_lnm_orientation_screen.cpp)
