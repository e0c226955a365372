list(APPEND ORV_COMM_TESTS periph/periph_stats_test.cpp)
