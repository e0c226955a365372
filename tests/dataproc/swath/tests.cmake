list(APPEND ORV_DATAPROC_TESTS swath/swath_distance_state_test.cpp)
