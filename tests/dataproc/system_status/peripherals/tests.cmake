list(APPEND ORV_DATAPROC_TESTS
  system_status/peripherals/periph_decode_test.cpp system_status/peripherals/periph_stats_packet_test.cpp
  system_status/peripherals/family_checks_test.cpp system_status/peripherals/connector_srm_info_test.cpp
  system_status/peripherals/lnm_liquid_state_test.cpp)
