list(APPEND ORV_COMM_TESTS buses/bus_test.cpp buses/bus_rs422_test.cpp)
list(APPEND ORV_COMM_TESTS buses/rs485_response_test.cpp buses/bus_rs485_test.cpp)
