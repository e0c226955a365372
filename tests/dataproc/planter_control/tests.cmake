list(APPEND ORV_DATAPROC_TESTS
  planter_control/location_message_test.cpp planter_control/location_control_state_test.cpp
  planter_control/row_new_seeds_test.cpp)
