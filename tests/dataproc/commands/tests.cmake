list(APPEND ORV_DATAPROC_TESTS
  commands/command_chain_test.cpp commands/command_table_test.cpp commands/variable_rate_command_test.cpp
  commands/command_bounds_test.cpp commands/gyro_offset_test.cpp commands/row_flags_test.cpp
  commands/gyro_accel_csv_test.cpp commands/swath_and_down_force_commands_test.cpp)
