list(APPEND ORV_GUI_SOURCES planter_setup/product_shown.cpp planter_setup/config_lnm_bump_hold_wizard.cpp
     planter_setup/live_seed_row_player.cpp planter_setup/live_seed_view.cpp planter_setup/config_kalvorn_hidden_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/lift_switch_calibration_layout.cpp planter_setup/lift_calibration_save.cpp
     planter_setup/config_lift_switch_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/plant_tab_panels.cpp planter_setup/config_plant_tab_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/planter_setup_names.cpp planter_setup/planter_rows_choice.cpp
     planter_setup/config_planter_screen.cpp planter_setup/config_planter_choices.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/crop_limit_choices.cpp planter_setup/crop_limit_edits.cpp
     planter_setup/config_limits_layout.cpp planter_setup/config_limits_screen.cpp planter_setup/config_limits_editing.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/incremental_change_names.cpp planter_setup/config_advanced_adjust_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/config_population_screen.cpp planter_setup/config_planter_custom_table_screen.cpp
     planter_setup/config_planter_model_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/config_custom_outputs_screen.cpp)
list(APPEND ORV_GUI_SOURCES planter_setup/advanced_configuration_tables.cpp)
