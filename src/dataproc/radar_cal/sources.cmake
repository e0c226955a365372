list(APPEND ORV_DATAPROC_SOURCES radar_cal/radar_cal.cpp radar_cal/radar_cal_outputs.cpp)
