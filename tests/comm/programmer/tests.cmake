list(APPEND ORV_COMM_TESTS programmer/programming_lock_test.cpp)
