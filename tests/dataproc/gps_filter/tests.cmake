list(APPEND ORV_DATAPROC_TESTS
  gps_filter/timed_sample_window_test.cpp gps_filter/gps_reading_test.cpp gps_filter/gps_filter_test.cpp
  gps_filter/gps_filter_process_test.cpp gps_filter/gps_filter_checks_test.cpp
  gps_filter/gps_filter_speed_test.cpp)
