list(APPEND ORV_DATAPROC_TESTS gps_data_log/gps_data_log_test.cpp)
