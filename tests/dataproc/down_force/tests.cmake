list(APPEND ORV_DATAPROC_TESTS down_force/cpm_commands_test.cpp)
