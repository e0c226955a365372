# The gateway drivers and what they share.
list(APPEND ORV_COMM_TESTS gateways/gateway_reports_test.cpp)
list(APPEND ORV_COMM_TESTS gateways/incab_driver_test.cpp gateways/incab_update_test.cpp)
list(APPEND ORV_COMM_TESTS gateways/manufacturing_test_test.cpp)
list(APPEND ORV_COMM_TESTS gateways/dug_driver_test.cpp)
list(APPEND ORV_COMM_TESTS gateways/connect_driver_test.cpp)
