list(APPEND ORV_DATAPROC_SOURCES test_stand/test_log_columns.cpp test_stand/test_log.cpp test_stand/seed_statistics.cpp)
