list(APPEND ORV_DATAPROC_TESTS
  heading/heading_tracker_test.cpp heading/heading_direction_test.cpp)
