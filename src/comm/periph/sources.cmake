# Periph records and the peripheral statistics record.
list(APPEND ORV_COMM_SOURCES periph/periph_stats.cpp)
# The row-bus command table and slots, periph notifications and byte lists.
list(APPEND ORV_COMM_SOURCES
  periph/command_table.cpp periph/command_slots.cpp periph/periph_notification.cpp periph/byte_list.cpp)
# The RS-485 periph registry and the Tessik Connector periph record.
list(APPEND ORV_COMM_SOURCES periph/rs485_registry.cpp periph/periph_tessik_conn.cpp)
# The LiveSeed periph and the row bus's bit-packed values.
list(APPEND ORV_COMM_SOURCES periph/live_seed_periph.cpp periph/bit_unpack.cpp)
# Down-force value text and the Kalvorn control mode code.
list(APPEND ORV_COMM_SOURCES periph/down_force_text.cpp)
# A row module's setup from the planter configuration, and its trace lines.
list(APPEND ORV_COMM_SOURCES
  periph/srm_planter_setup.cpp periph/srm_krotor_setup.cpp periph/srm_sensor_setup.cpp periph/srm_liquid_setup.cpp
  periph/srm_config_trace.cpp)
# The SRM device table, and its keeping in the configuration.
list(APPEND ORV_COMM_SOURCES periph/srm_device_table.cpp periph/srm_table_store.cpp)
# A row module's device object.
list(APPEND ORV_COMM_SOURCES periph/periph_srm.cpp periph/periph_srm_status.cpp periph/periph_srm_messages.cpp periph/periph_srm_config.cpp)
# Motor commands, the CAN test and the test responses of a row module.
list(APPEND ORV_COMM_SOURCES
  periph/periph_srm_motors.cpp periph/srm_motor_targets.cpp periph/periph_srm_can_test.cpp
  periph/periph_srm_test_responses.cpp)
# The Lintrel module record.
list(APPEND ORV_COMM_SOURCES periph/periph_lnm.cpp periph/periph_lnm_write.cpp periph/periph_lnm_read.cpp)
