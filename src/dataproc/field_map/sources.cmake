list(APPEND ORV_DATAPROC_SOURCES
  field_map/field_map_logging.cpp)
