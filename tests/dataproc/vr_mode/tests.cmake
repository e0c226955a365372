list(APPEND ORV_DATAPROC_TESTS vr_mode/vr_control_mode_test.cpp vr_mode/vr_config_inputs_test.cpp
  vr_mode/vr_report_test.cpp)
