list(APPEND ORV_COMM_TESTS drivers/driver_test.cpp drivers/driver_firmware_test.cpp drivers/connector_messages_test.cpp drivers/module_messages_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_row_data_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/srm_command_state_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_types_test.cpp drivers/tessik_conn_test.cpp drivers/tessik_conn_requests_test.cpp drivers/tessik_conn_responses_test.cpp)
# The recorded connector traffic played back in simulation.
list(APPEND ORV_COMM_TESTS drivers/tk_traffic_sim_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tk_firmware_blocks_test.cpp)
list(APPEND ORV_COMM_TESTS drivers/tessik_conn_firmware_test.cpp)
