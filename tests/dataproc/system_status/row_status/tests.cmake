list(APPEND ORV_DATAPROC_TESTS system_status/row_status/row_status_test.cpp)
list(APPEND ORV_DATAPROC_TESTS system_status/row_status/rum_stats_window_test.cpp)
list(APPEND ORV_DATAPROC_TESTS system_status/row_status/row_data_test.cpp)
list(APPEND ORV_DATAPROC_TESTS system_status/row_status/row_alerts_test.cpp)
