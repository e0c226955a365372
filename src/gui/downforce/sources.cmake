list(APPEND ORV_GUI_SOURCES downforce/nimbrel/weight_mgmt_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/down_force/down_force_cal_header.cpp)
list(APPEND ORV_GUI_SOURCES downforce/nimbrel/weight_mgmt_auto_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/kalvorn/kalvorn_hub_tables.cpp downforce/kalvorn/kalvorn_no_seed_logging.cpp
     downforce/kalvorn/kalvorn_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/kalvorn/kalvorn_test_base.cpp downforce/kalvorn/kalvorn_vc_results.cpp
     downforce/kalvorn/kalvorn_voltage_current_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/kalvorn/kalvorn_force_rows.cpp
     downforce/kalvorn/kalvorn_applied_force_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/kalvorn/kalvorn_air_purge_test_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/down_force/config_down_force_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES downforce/down_force/down_force_control_screen.cpp
     downforce/down_force/down_force_control_tables.cpp downforce/down_force/down_force_chart.cpp
     downforce/down_force/down_force_target_text.cpp)
list(APPEND ORV_GUI_SOURCES downforce/down_force/down_force_cal_screen.cpp downforce/down_force/kv_pin_section.cpp)
list(APPEND ORV_GUI_SOURCES downforce/nimbrel/nimbrel_diagnostics_screen.cpp downforce/nimbrel/nimbrel_diag_tables.cpp
     downforce/nimbrel/nimbrel_diag_drawing.cpp)
