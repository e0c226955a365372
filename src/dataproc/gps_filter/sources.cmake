list(APPEND ORV_DATAPROC_SOURCES
  gps_filter/timed_sample_window.cpp gps_filter/gps_reading.cpp gps_filter/gps_filter.cpp)
