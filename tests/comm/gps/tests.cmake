list(APPEND ORV_COMM_TESTS gps/signal_strength_test.cpp)
