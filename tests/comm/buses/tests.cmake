list(APPEND ORV_COMM_TESTS buses/bus_test.cpp buses/bus_rs422_test.cpp)
