list(APPEND ORV_DATAPROC_SOURCES
  heading/heading_tracker.cpp heading/heading_direction.cpp heading/heading_trace.cpp)
