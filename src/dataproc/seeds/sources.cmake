list(APPEND ORV_DATAPROC_SOURCES seeds/seed_reports.cpp seeds/seed_packets.cpp seeds/row_calculation.cpp)
list(APPEND ORV_DATAPROC_SOURCES seeds/alarm_sounds.cpp)
