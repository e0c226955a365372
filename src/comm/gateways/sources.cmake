# The gateway drivers and what they share.
list(APPEND ORV_COMM_SOURCES gateways/gateway_reports.cpp)
list(APPEND ORV_COMM_SOURCES gateways/connect_driver.cpp)
