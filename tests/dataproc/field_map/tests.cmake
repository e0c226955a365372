list(APPEND ORV_DATAPROC_TESTS
  field_map/debounced_flag_test.cpp field_map/field_map_logging_test.cpp field_map/record_completion_test.cpp
  field_map/field_map_record_step_test.cpp)
