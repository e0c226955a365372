list(APPEND ORV_DATAPROC_SOURCES thread/data_proc_thread.cpp thread/performance_reporting.cpp)
list(APPEND ORV_DATAPROC_SOURCES thread/tk_reset_config.cpp)
list(APPEND ORV_DATAPROC_SOURCES thread/alarm_sounds.cpp)
list(APPEND ORV_DATAPROC_SOURCES thread/kv_status.cpp)
