list(APPEND ORV_DATAPROC_SOURCES system_status/row_status/row_status.cpp)
