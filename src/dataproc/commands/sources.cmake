list(APPEND ORV_DATAPROC_SOURCES
  commands/data_proc_commands.cpp commands/variable_rate_command.cpp commands/swath_and_down_force_commands.cpp
  commands/test_commands.cpp commands/test_stand_commands.cpp commands/gyro_offset.cpp commands/gyro_accel_csv.cpp commands/command_bounds.cpp)
