list(APPEND ORV_DATAPROC_SOURCES vr_mode/vr_control_mode.cpp vr_mode/vr_config_inputs.cpp vr_mode/vr_report.cpp)
