list(APPEND ORV_COMM_TESTS drivers/driver_test.cpp drivers/driver_firmware_test.cpp drivers/connector_messages_test.cpp drivers/module_messages_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_row_data_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_command_state_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_config_collector_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_test.cpp)
# The device table kept in the configuration across a restart.
list(APPEND ORV_COMM_TESTS drivers/srm_table_store_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_gyro_relay_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tk_records_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_types_test.cpp drivers/tessik_conn_test.cpp drivers/tessik_conn_requests_test.cpp drivers/tessik_conn_responses_test.cpp)
# The recorded connector traffic played back in simulation.
list(APPEND ORV_COMM_TESTS drivers/tk_traffic_sim_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_data_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_data_driver_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tk_row_map_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_commands_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_snapshot_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tk_firmware_blocks_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_firmware_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_gateway_test.cpp drivers/tessik_conn_special_codes_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/lnm_commands_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/lintrel_data_record_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/lnm_get_config_test.cpp)
# The down-force module driver.
list(APPEND ORV_COMM_TESTS drivers/nbm_rs485_test.cpp drivers/nbm_config_block_test.cpp drivers/nbm_commands_test.cpp drivers/nbm_gateway_test.cpp drivers/nbm_firmware_test.cpp drivers/nbm_sim_test.cpp)
# The Lintrel driver and its demo simulation.
list(APPEND ORV_COMM_TESTS drivers/lnm_driver_test.cpp drivers/lnm_demo_test.cpp)
# The control module driver.
list(APPEND ORV_COMM_TESTS drivers/cpm_test.cpp drivers/cpm_read_test.cpp)
# The control module's configuration messages.
list(APPEND ORV_COMM_TESTS drivers/cpm_config_messages_test.cpp drivers/cpm_config_cache_test.cpp)
# The meter test stand's row-module driver.
list(APPEND ORV_COMM_TESTS drivers/cx_stand_config_test.cpp drivers/cx_motor_control_test.cpp drivers/cx_cycle_test_test.cpp drivers/cx_ultra_srm_test.cpp drivers/cx_ultra_srm_read_test.cpp drivers/cx_stand_reports_test.cpp)
# The meter test-stand link.
list(APPEND ORV_COMM_TESTS drivers/cx_link_test.cpp drivers/cx_link_responses_test.cpp)
