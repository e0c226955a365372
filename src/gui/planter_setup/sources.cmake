list(APPEND ORV_GUI_SOURCES planter_setup/systems/config_lnm_bump_hold_wizard.cpp
     planter_setup/advanced/config_kalvorn_hidden_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/lift_switch_calibration_layout.cpp
     planter_setup/calibrations/lift_calibration_save.cpp
     planter_setup/calibrations/config_lift_switch_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/plant_tab/plant_tab_panels.cpp
     planter_setup/plant_tab/config_plant_tab_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/plant_tab/planter_setup_names.cpp
     planter_setup/plant_tab/planter_rows_choice.cpp planter_setup/plant_tab/config_planter_screen.cpp
     planter_setup/plant_tab/config_planter_choices.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/config_limits_layout.cpp
     planter_setup/advanced/config_limits_screen.cpp planter_setup/advanced/config_limits_editing.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/incremental_change_names.cpp
     planter_setup/advanced/config_advanced_adjust_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/plant_tab/config_population_screen.cpp
     planter_setup/plant_tab/config_planter_custom_table_screen.cpp
     planter_setup/plant_tab/config_planter_model_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/systems/config_custom_outputs_screen.cpp
     planter_setup/plant_tab/config_sidedress_model_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/advanced_configuration_tables.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/systems/config_systems_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/config_radar_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/config_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/config_health_checks_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/systems/weight_mgmt_manual_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/advanced_setup_names.cpp
     planter_setup/advanced/config_advanced_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/hidden/switch_toggle_test_screen.cpp
     planter_setup/systems/config_sound_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/systems/config_date_time_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/firmer_cal_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/kalvorn_speed_override_command.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/calibrations/config_kalvorn_health_checks_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/config_vellox_row_override_screen.cpp
     planter_setup/plant_tab/row_selection_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/config_kalvorn_speed_override_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/hidden/config_hidden_fake_bcm_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/systems/config_mfi_screen.cpp
     planter_setup/hidden/config_serial_number_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/hidden/serial_number_command.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/hidden/memory_stats_export.cpp
     planter_setup/hidden/config_hidden_system_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/hidden/diagnostic_test_values.cpp planter_setup/hidden/board_tests.cpp
     planter_setup/hidden/config_hidden_logging_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced/kalvorn_setup_names.cpp)
