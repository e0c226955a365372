list(APPEND ORV_GUI_TESTS row_drives/config_krotor_insecticide_control_screen_test.cpp
     row_drives/krotor_insecticide_setup_tables_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_motor_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_drive_motor_edit_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_drive_motor_calibration_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_krotor_insecticide_setup_screen_test.cpp ../config/catalogue_writer.cpp
     ../config/product_catalogue_writer.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_serial_motor_edit_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_krotor_insecticide_row_adjust_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_krotor_insecticide_advanced_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_vellox_setup_screen_test.cpp)
list(APPEND ORV_GUI_TESTS row_drives/config_krotor_setup_screen_test.cpp)
