list(APPEND ORV_GUI_TESTS diagnostics/rounded_button_test.cpp diagnostics/gyro_accelerometer_test_screen_test.cpp
     diagnostics/device_status_list_area_test.cpp)
list(APPEND ORV_GUI_TESTS diagnostics/gyro_accel_test_test.cpp)
