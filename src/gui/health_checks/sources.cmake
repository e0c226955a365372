list(APPEND ORV_GUI_SOURCES health_checks/planter_control/planter_control_diag_buttons.cpp
     health_checks/planter_control/vac_ccs_diag_control_buttons.cpp
     health_checks/planter_control/planter_state_names.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/planter_control/cpm_execute_command.cpp
     health_checks/planter_control/planter_control_diag_screen.cpp
     health_checks/planter_control/vac_ccs_diag_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/hubs/gyro_zeroing_screen.cpp)
list(APPEND ORV_GUI_SOURCES
     health_checks/voltage_tests/krotor_vc_results.cpp health_checks/voltage_tests/krotor_voltage_current_test_screen.cpp
     health_checks/voltage_tests/krotor_insecticide_voltage_current_test_screen.cpp health_checks/hubs/krotor_health_check_screen.cpp
     health_checks/voltage_tests/vellox_health_checks_screen.cpp health_checks/hubs/system_health_checks_screen.cpp
     health_checks/hubs/krotor_insecticide_health_check_screen.cpp health_checks/voltage_tests/system_vc_results.cpp
     health_checks/voltage_tests/system_voltage_current_test_screen.cpp health_checks/voltage_tests/vellox_vc_results.cpp
     health_checks/voltage_tests/vellox_voltage_current_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/hubs/krotor_insecticide_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/voltage_tests/krotor_vc_common.cpp)
