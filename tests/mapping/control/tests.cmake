# The mapping control thread's loop and link.
list(APPEND ORV_MAPPING_TESTS control/mapping_control_loop_test.cpp control/mapping_thread_link_impl_test.cpp
  control/planting_location_handler_test.cpp control/mapping_control_thread_test.cpp
  control/program_mapping_thread_test.cpp)
# The field map set of the mapping control thread.
list(APPEND ORV_MAPPING_TESTS control/field_map_set_release_test.cpp control/field_map_set_config_test.cpp
  control/field_map_set_delete_test.cpp control/field_map_set_coverage_test.cpp control/field_map_set_test.cpp
  control/damaged_map_file_report_test.cpp control/thread_field_map_set_services_test.cpp)
