# The module driver base and the drivers' message builders.
list(APPEND ORV_COMM_SOURCES
  drivers/driver.cpp drivers/driver_firmware.cpp
  drivers/connector_seed_messages.cpp drivers/connector_row_unit_message.cpp drivers/lintrel_messages.cpp
  drivers/control_module_messages.cpp drivers/row_module_messages.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_row_data.cpp drivers/srm_row_data_routes.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_command_state.cpp)
# The Tessik Connector driver's firmware blocks.
list(APPEND ORV_COMM_SOURCES drivers/tk_firmware_blocks.cpp)
