list(APPEND ORV_DATAPROC_TESTS
  events/live_planting_data_test.cpp)
