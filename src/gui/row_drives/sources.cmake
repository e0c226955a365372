list(APPEND ORV_GUI_SOURCES row_drives/insecticide_control_screen.cpp row_drives/krotor_insecticide_setup_tables.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/config_motor_screen.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/drive_section_edit_names.cpp row_drives/drive_section_edit_screen.cpp
     row_drives/drive_section_population.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/motor_row_check.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/drive_motor_calibration_screen.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/krotor_insecticide_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/serial_motor_edit_screen.cpp)
list(APPEND ORV_GUI_SOURCES row_drives/insecticide_row_adjust_screen.cpp)
