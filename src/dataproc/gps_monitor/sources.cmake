list(APPEND ORV_DATAPROC_SOURCES gps_monitor/gps_monitor.cpp)
