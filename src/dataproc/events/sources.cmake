list(APPEND ORV_DATAPROC_SOURCES
  events/live_planting_data.cpp events/processed_data_wanted.cpp)
