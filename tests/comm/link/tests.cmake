list(APPEND ORV_COMM_TESTS link/dc_post_test.cpp)
