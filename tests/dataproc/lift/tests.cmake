list(APPEND ORV_DATAPROC_TESTS
  lift/planter_lift_state_test.cpp lift/end_of_pass_test.cpp lift/lift_module_data_test.cpp
  lift/lift_outputs_test.cpp)
