list(APPEND ORV_DATAPROC_TESTS monitors/position_history_test.cpp)
