list(APPEND ORV_DATAPROC_TESTS swath/swath_distance_state_test.cpp swath/swath_edge_search_test.cpp
  swath/swath_recorded_pass_test.cpp swath/swath_log_test.cpp swath/swath_mode_test.cpp)
