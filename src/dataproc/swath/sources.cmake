list(APPEND ORV_DATAPROC_SOURCES swath/swath_distance_state.cpp swath/swath_edge_search.cpp swath/swath_trace.cpp
  swath/swath_log.cpp swath/swath_mode.cpp)
