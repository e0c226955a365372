list(APPEND ORV_DATAPROC_TESTS check_strip/check_strip_test.cpp)
