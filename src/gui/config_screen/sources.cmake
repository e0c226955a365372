list(APPEND ORV_GUI_SOURCES config_screen/setting_button.cpp config_screen/config_screen.cpp
     config_screen/config_tab_bar.cpp)
list(APPEND ORV_GUI_SOURCES config_screen/setup_value_entry.cpp config_screen/setup_screen_tables.cpp)
list(APPEND ORV_GUI_SOURCES config_screen/crop_limit_edits.cpp config_screen/crop_limit_choices.cpp)
list(APPEND ORV_GUI_SOURCES config_screen/active_rows_options.cpp config_screen/lintrel_editor_back.cpp
     config_screen/weight_mgmt_entry.cpp)
list(APPEND ORV_GUI_SOURCES config_screen/health_check_hub_screen.cpp config_screen/health_check_hub_tables.cpp config_screen/hub_tiles.cpp
     config_screen/voltage_current_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES config_screen/prescription_follow_ups.cpp)
