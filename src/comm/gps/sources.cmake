# GPS input: NMEA framing and parsing, the multiplexer, the fix and the unit.
list(APPEND ORV_COMM_SOURCES
  gps/signal_strength.cpp gps/nmea_fields.cpp gps/gps_records.cpp gps/gps_time_state.cpp gps/sentence_rates.cpp
  gps/gps_mux.cpp gps/gps_fix.cpp gps/nmea_framing.cpp gps/gps_output.cpp gps/receiver_commands.cpp gps/gps_unit.cpp
  gps/gps_unit_receiver.cpp gps/gps_line_stats.cpp gps/gps_unit_screens.cpp
  gps/gps_sim_file.cpp)
