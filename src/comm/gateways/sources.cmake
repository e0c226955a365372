# The gateway drivers and what they share.
list(APPEND ORV_COMM_SOURCES gateways/gateway_reports.cpp)
list(APPEND ORV_COMM_SOURCES
  gateways/incab_driver.cpp gateways/incab_read.cpp gateways/incab_packets.cpp gateways/incab_firmware_update.cpp)
list(APPEND ORV_COMM_SOURCES gateways/manufacturing_test.cpp)
list(APPEND ORV_COMM_SOURCES gateways/dug_driver.cpp)
list(APPEND ORV_COMM_SOURCES gateways/connect_driver.cpp)
