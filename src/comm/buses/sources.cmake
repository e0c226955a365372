# The module buses: the RS-422 gateway bus, the RS-485 row bus and its response check.
list(APPEND ORV_COMM_SOURCES buses/bus_rs422.cpp buses/bus_rs485.cpp buses/rs485_response.cpp)
