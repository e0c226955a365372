list(APPEND ORV_DATAPROC_SOURCES
  location/location_records.cpp location/speed_step.cpp location/planting_event.cpp)
