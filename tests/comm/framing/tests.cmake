list(APPEND ORV_COMM_TESTS
  framing/incab_packet_test.cpp framing/incab_data_source_test.cpp framing/dug_data_source_test.cpp
  framing/connect_data_source_test.cpp framing/message_names_test.cpp framing/packet_log_test.cpp)
list(APPEND ORV_COMM_TESTS framing/gateway_adapters_test.cpp)
# The payload texts of the module packet log lines.
list(APPEND ORV_COMM_TESTS framing/packet_dump_test.cpp)
