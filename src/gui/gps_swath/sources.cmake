list(APPEND ORV_GUI_SOURCES gps_swath/gps/gps_configuration_tables.cpp
     gps_swath/gps/gps_setup_selection_buttons.cpp gps_swath/swath/swath_control_buttons.cpp
     gps_swath/gps/gps_offset_check_buttons.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/swath_control_names.cpp
     gps_swath/swath/config_swath_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/swath_calibration_tables.cpp
     gps_swath/swath/config_swath_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/config_gps_configuration_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/config_gps_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/config_gps_offset_edit_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/config_swath_control_style_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/config_swath_coverage_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/offset_check_measurement.cpp gps_swath/gps/config_gps_offset_check_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/config_gps_raw_log_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/gps/config_tractor_model_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/record_boundary_screen.cpp)
list(APPEND ORV_GUI_SOURCES gps_swath/swath/headland_picture.cpp gps_swath/swath/simulated_headlands_screen.cpp)
