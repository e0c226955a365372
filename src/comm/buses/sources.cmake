# The module buses: the RS-422 gateway bus.
list(APPEND ORV_COMM_SOURCES buses/bus_rs422.cpp)
