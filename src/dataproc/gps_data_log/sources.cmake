list(APPEND ORV_DATAPROC_SOURCES gps_data_log/gps_data_log.cpp)
