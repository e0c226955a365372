list(APPEND ORV_DATAPROC_SOURCES vr_mode/vr_control_mode.cpp)
