# The module driver base and the drivers' message builders.
list(APPEND ORV_COMM_SOURCES
  drivers/driver.cpp drivers/driver_firmware.cpp
  drivers/connector_seed_messages.cpp drivers/connector_row_unit_message.cpp drivers/lintrel_messages.cpp
  drivers/control_module_messages.cpp drivers/row_module_messages.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_row_data.cpp drivers/srm_row_data_routes.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_command_state.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_config_collector.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm.cpp drivers/srm_boot.cpp drivers/srm_read.cpp drivers/srm_write.cpp drivers/srm_commands.cpp)
list(APPEND ORV_COMM_SOURCES drivers/srm_gyro_relay.cpp)
list(APPEND ORV_COMM_SOURCES drivers/tk_records.cpp)
list(APPEND ORV_COMM_SOURCES drivers/tessik_conn_types.cpp drivers/tessik_conn.cpp drivers/tessik_conn_requests.cpp drivers/tessik_conn_responses.cpp drivers/tessik_conn_firmware.cpp drivers/tessik_conn_gateway.cpp drivers/tessik_conn_commands.cpp drivers/tessik_conn_sim.cpp)
# The recorded connector traffic played back in simulation.
list(APPEND ORV_COMM_SOURCES drivers/tk_traffic_sim.cpp)

list(APPEND ORV_COMM_SOURCES drivers/tessik_conn_data.cpp drivers/tessik_conn_new_seed.cpp drivers/tessik_conn_data_answers.cpp drivers/tk_data_dumps.cpp)
list(APPEND ORV_COMM_SOURCES drivers/tk_row_map.cpp)
list(APPEND ORV_COMM_SOURCES drivers/tessik_conn_snapshot.cpp drivers/tessik_conn_live_seed.cpp drivers/tessik_conn_gateway_queue.cpp)
# The Tessik Connector driver's firmware blocks.
list(APPEND ORV_COMM_SOURCES drivers/tk_firmware_blocks.cpp)
# The Lintrel modules' commands: variable-rate and GPS, swath, configuration blocks.
list(APPEND ORV_COMM_SOURCES drivers/lnm_commands.cpp drivers/lnm_config_blocks.cpp)
# The Lintrel modules' data records.
list(APPEND ORV_COMM_SOURCES drivers/lintrel_data_record.cpp drivers/lintrel_data_logs.cpp)
# The Lintrel configuration readout.
list(APPEND ORV_COMM_SOURCES drivers/lnm_get_config.cpp)
# The down-force module driver.
list(APPEND ORV_COMM_SOURCES drivers/nbm.cpp drivers/nbm_rs485.cpp drivers/nbm_data.cpp drivers/nbm_config_block.cpp drivers/nbm_commands.cpp drivers/nbm_gateway.cpp drivers/nbm_sim.cpp)
# The Lintrel driver and its demo simulation.
list(APPEND ORV_COMM_SOURCES drivers/lnm.cpp drivers/lnm_demo.cpp)
# The control module driver.
list(APPEND ORV_COMM_SOURCES drivers/cpm.cpp drivers/cpm_read.cpp drivers/cpm_write.cpp)
# The control module's configuration messages.
list(APPEND ORV_COMM_SOURCES drivers/cpm_config_messages.cpp drivers/cpm_config_trace.cpp drivers/cpm_config_cache.cpp)
# The meter test stand's row-module driver.
list(APPEND ORV_COMM_SOURCES drivers/cx_ultra_srm.cpp drivers/cx_ultra_srm_read.cpp drivers/cx_ultra_srm_write.cpp drivers/cx_stand_reports.cpp drivers/cx_stand_config.cpp drivers/cx_motor_control.cpp drivers/cx_cycle_test.cpp)
# The meter test-stand link.
list(APPEND ORV_COMM_SOURCES drivers/cx_link.cpp drivers/cx_link_responses.cpp)
# The scaled fields of the Lintrel control-and-VR data message.
list(APPEND ORV_COMM_SOURCES drivers/lintrel_control_data.cpp)
