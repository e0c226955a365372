# The mapping control thread: its loop over the inbox and the link the data
# processing thread starts and joins it through.
list(APPEND ORV_MAPPING_SOURCES control/mapping_control_loop.cpp control/mapping_thread_link_impl.cpp
  control/planting_location_handler.cpp control/mapping_control_thread.cpp control/thread_field_map_set_services.cpp
  control/program_mapping_thread.cpp)
# The mapping control thread: the field map set it keeps.
list(APPEND ORV_MAPPING_SOURCES control/field_map_set.cpp control/field_map_set_release.cpp
  control/field_map_set_config.cpp control/field_map_set_delete.cpp control/field_map_set_coverage.cpp
  control/damaged_map_file_report.cpp)
