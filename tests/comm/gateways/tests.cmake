# The gateway drivers and what they share.
list(APPEND ORV_COMM_TESTS gateways/gateway_reports_test.cpp)
