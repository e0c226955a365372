list(APPEND ORV_DATAPROC_TESTS
  seeds/seed_reports_test.cpp seeds/seed_packets_test.cpp seeds/row_calculation_test.cpp)
list(APPEND ORV_DATAPROC_TESTS seeds/alarm_sounds_test.cpp)
