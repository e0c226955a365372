list(APPEND ORV_DATAPROC_SOURCES
  system_status/peripherals/periph_decode.cpp system_status/peripherals/diag_jump.cpp
  system_status/peripherals/lnm_liquid_state.cpp system_status/peripherals/connector_srm_info.cpp
  system_status/peripherals/family_checks.cpp system_status/peripherals/periph_stats_handler.cpp
  system_status/peripherals/peripheral_status.cpp)
