list(APPEND ORV_COMM_TESTS periph/periph_stats_test.cpp)
list(APPEND ORV_COMM_TESTS periph/command_slots_test.cpp periph/rs485_registry_test.cpp periph/periph_tessik_conn_test.cpp)
list(APPEND ORV_COMM_TESTS periph/live_seed_periph_test.cpp periph/bit_unpack_test.cpp)
list(APPEND ORV_COMM_TESTS periph/down_force_text_test.cpp)
list(APPEND ORV_COMM_TESTS periph/srm_planter_setup_test.cpp periph/srm_config_trace_test.cpp)
# The SRM device table.
list(APPEND ORV_COMM_TESTS periph/srm_device_table_test.cpp)
list(APPEND ORV_COMM_TESTS periph/periph_srm_test.cpp)
list(APPEND ORV_COMM_TESTS periph/periph_srm_messages_test.cpp)
list(APPEND ORV_COMM_TESTS periph/periph_srm_config_test.cpp)
list(APPEND ORV_COMM_TESTS periph/periph_srm_test_responses_test.cpp periph/periph_srm_can_test_test.cpp periph/periph_srm_motors_test.cpp periph/srm_motor_targets_test.cpp)
list(APPEND ORV_COMM_TESTS periph/periph_srm_collector_test.cpp)
# The Lintrel module record.
list(APPEND ORV_COMM_TESTS periph/periph_lnm_link_test.cpp periph/periph_lnm_running_test.cpp)
