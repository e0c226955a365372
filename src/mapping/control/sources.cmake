# The mapping control thread: the field map set it keeps.
list(APPEND ORV_MAPPING_SOURCES control/field_map_set.cpp control/field_map_set_release.cpp
  control/field_map_set_config.cpp control/field_map_set_delete.cpp control/field_map_set_coverage.cpp)
