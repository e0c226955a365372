list(APPEND ORV_DATAPROC_TESTS radar_cal/radar_cal_test.cpp)
