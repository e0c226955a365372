list(APPEND ORV_DATAPROC_TESTS system_status/row_status/row_status_test.cpp)
