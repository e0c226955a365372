list(APPEND ORV_DATAPROC_TESTS thread/performance_reporting_test.cpp thread/field_map_services_test.cpp)
list(APPEND ORV_DATAPROC_TESTS thread/tk_reset_config_test.cpp)
list(APPEND ORV_DATAPROC_TESTS thread/alarm_sounds_test.cpp)
list(APPEND ORV_DATAPROC_TESTS thread/kv_status_test.cpp)
