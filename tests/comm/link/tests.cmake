list(APPEND ORV_COMM_TESTS
  link/dc_post_test.cpp link/data_comm_loop_test.cpp link/data_comm_setup_test.cpp link/comm_commands_test.cpp
  link/field_commands_test.cpp link/demo_import_test.cpp link/periph_stats_pass_test.cpp link/long_frames_test.cpp
  link/link_end_to_end_test.cpp link/gps_port_set_test.cpp)
list(APPEND ORV_COMM_TESTS link/comm_ready_test.cpp)
list(APPEND ORV_COMM_TESTS link/gateway_sources_test.cpp link/gateway_replay_test.cpp)
list(APPEND ORV_COMM_TESTS link/incab_link_scenario_test.cpp)
list(APPEND ORV_COMM_TESTS link/srm_link_test.cpp)
list(APPEND ORV_COMM_TESTS link/lintrel_log_channels_test.cpp)
list(APPEND ORV_COMM_TESTS link/tk_link_test.cpp link/tk_gui_post_test.cpp)
list(APPEND ORV_COMM_TESTS link/lintrel_link_test.cpp)
list(APPEND ORV_COMM_TESTS link/nimbrel_link_test.cpp)
list(APPEND ORV_COMM_TESTS link/cpm_link_test.cpp link/cx_link_wiring_test.cpp)
list(APPEND ORV_COMM_TESTS link/gateway_setup_test.cpp)
list(APPEND ORV_COMM_TESTS link/sim_replay_link_test.cpp)
list(APPEND ORV_COMM_TESTS link/shipped_simfile_test.cpp)
list(APPEND ORV_COMM_TESTS link/tk_comm_ready_test.cpp)
