list(APPEND ORV_GUI_SOURCES health_checks/planter_control_diag_buttons.cpp health_checks/vac_ccs_diag_control_buttons.cpp
     health_checks/planter_state_names.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/cpm_execute_command.cpp health_checks/planter_control_diag_screen.cpp
     health_checks/vac_ccs_diag_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/gyro_zeroing_screen.cpp)
list(APPEND ORV_GUI_SOURCES
     health_checks/krotor_vc_results.cpp health_checks/krotor_vc_test_screen.cpp
     health_checks/krotor_insecticide_vc_test_screen.cpp health_checks/krotor_health_check_screen.cpp
     health_checks/vellox_health_checks_screen.cpp health_checks/system_health_checks_screen.cpp
     health_checks/krotor_insecticide_health_check_screen.cpp health_checks/system_vc_results.cpp
     health_checks/system_vc_test_screen.cpp health_checks/vellox_vc_results.cpp
     health_checks/vellox_vc_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/krotor_insecticide_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES health_checks/krotor_vc_common.cpp)
