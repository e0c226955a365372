list(APPEND ORV_DATAPROC_SOURCES
  gps_filter/timed_sample_window.cpp gps_filter/gps_reading.cpp gps_filter/gps_reading_queue.cpp
  gps_filter/gps_filter.cpp gps_filter/gps_filter_process.cpp gps_filter/gps_filter_checks.cpp
  gps_filter/gps_filter_speed.cpp gps_filter/gps_filter_outputs.cpp)
