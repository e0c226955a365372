list(APPEND ORV_COMM_TESTS
  gps/signal_strength_test.cpp gps/nmea_parsers_test.cpp gps/nmea_framing_test.cpp gps/gps_mux_test.cpp
  gps/gps_unit_test.cpp gps/gps_line_stats_test.cpp gps/gps_sim_file_test.cpp)
