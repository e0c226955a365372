list(APPEND ORV_DATAPROC_SOURCES
  field_map/field_map_logging.cpp field_map/record_completion.cpp field_map/field_map_record_step.cpp)
