list(APPEND ORV_COMM_TESTS
  sources/simple_sources_test.cpp sources/serial_data_source_test.cpp sources/network_data_source_test.cpp
  sources/gps_signature_scanner_test.cpp sources/baud_detect_data_source_test.cpp
  sources/gps_sim_data_source_test.cpp)
list(APPEND ORV_COMM_TESTS sources/packet_trace_test.cpp sources/tee_from_file_data_source_test.cpp)
