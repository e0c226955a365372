list(APPEND ORV_COMM_TESTS buses/bus_test.cpp)
