# GPS input.
list(APPEND ORV_COMM_SOURCES gps/signal_strength.cpp)
