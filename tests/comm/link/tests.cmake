list(APPEND ORV_COMM_TESTS link/dc_post_test.cpp link/data_comm_loop_test.cpp link/data_comm_setup_test.cpp
  link/comm_commands_test.cpp)
