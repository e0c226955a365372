# Periph records and the peripheral statistics record.
list(APPEND ORV_COMM_SOURCES periph/periph_stats.cpp)
