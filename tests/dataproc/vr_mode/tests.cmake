list(APPEND ORV_DATAPROC_TESTS vr_mode/vr_control_mode_test.cpp)
