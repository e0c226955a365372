list(APPEND ORV_DATAPROC_SOURCES
  lift/planter_lift_state.cpp lift/end_of_pass.cpp lift/lift_module_data.cpp lift/lift_outputs.cpp)
