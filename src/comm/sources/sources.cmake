# Data sources: the dummy, combined and capture sources of the gateway link,
# the serial and network links and the baud-detecting GPS port.
list(APPEND ORV_COMM_SOURCES
  sources/tee_to_file_data_source.cpp sources/serial_data_source.cpp sources/network_data_source.cpp
  sources/gps_signature_scanner.cpp sources/baud_detect_data_source.cpp sources/gps_sim_data_source.cpp)
# The scripted replay of the gateway link and its packet trace text.
list(APPEND ORV_COMM_SOURCES sources/packet_trace.cpp sources/replay_script.cpp sources/tee_from_file_data_source.cpp)
