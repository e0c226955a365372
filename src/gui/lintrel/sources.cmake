list(APPEND ORV_GUI_SOURCES lintrel/setup/liquid_motor_calibration_buttons.cpp
     lintrel/setup/lintrel_liquid_control_tables.cpp lintrel/setup/lintrel_krotor_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/lintrel_diagnostics_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_lintrel_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/lintrel_liquid_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_alert_lintrel_liquid_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_lnm_orientation_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_lintrel_liquid_motor_calibration_screen.cpp
     lintrel/setup/lintrel_calibration_commands.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_lintrel_liquid_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/lintrel_adv_swath_tables.cpp lintrel/setup/lintrel_adv_swath_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/setup/config_lintrel_hidden_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_test_hub_tables.cpp
     lintrel/health_checks/lintrel_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_check_base/lintrel_results_common.cpp
     lintrel/health_checks/lintrel_wiring_test_results_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_check_base/lintrel_health_check_screen.cpp
     lintrel/health_checks/lintrel_voltage_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_wiring_test_screen.cpp
     lintrel/health_check_base/lintrel_check_diagram.cpp lintrel/health_check_base/lintrel_diagram_check_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_orientation_test_results_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_orientation_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_motor_stability_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_manual_swath_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_hydraulic_motor_purge_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_voltage_test_results_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_checks/lintrel_motor_stability_test_results_screen.cpp)
list(APPEND ORV_GUI_SOURCES lintrel/health_check_base/lintrel_results_screen.cpp)
