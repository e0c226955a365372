list(APPEND ORV_DATAPROC_TESTS
  location/location_queue_test.cpp location/speed_step_test.cpp location/planting_event_test.cpp)
