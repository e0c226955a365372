list(APPEND ORV_DATAPROC_SOURCES
  events/live_planting_data.cpp)
