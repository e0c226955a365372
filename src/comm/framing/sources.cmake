# RS-422 gateway framing: the InCab packet, byte stuffing, the in-cab, DUG and
# Connect framing sources, the message names and the packet log line.
list(APPEND ORV_COMM_SOURCES
  framing/incab_packet.cpp framing/byte_stuffing.cpp framing/incab_data_source.cpp
  framing/dug_frame.cpp framing/dug_data_source.cpp
  framing/connect_packet.cpp framing/connect_data_source.cpp
  framing/message_names.cpp framing/packet_log.cpp)
# The DUG and Connect adapters between their frames and the InCab packet.
list(APPEND ORV_COMM_SOURCES framing/dug_to_incab.cpp framing/connect_to_incab.cpp)
# The payload texts of the module packet log lines.
list(APPEND ORV_COMM_SOURCES
  framing/packet_dumps/packet_dump.cpp framing/packet_dumps/dump_srm_sensors.cpp
  framing/packet_dumps/dump_srm_liquid.cpp framing/packet_dumps/dump_srm_drive.cpp
  framing/packet_dumps/dump_display_commands.cpp framing/packet_dumps/dump_kdose_config.cpp)
