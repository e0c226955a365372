# The simulated modules and the simulated gateway link.
list(APPEND ORV_COMM_TESTS sim/sim_periph_test.cpp sim/dug_sim_periph_test.cpp)
list(APPEND ORV_COMM_TESTS sim/sim_gateway_source_test.cpp)
# The simulated SRMs and their chain.
list(APPEND ORV_COMM_TESTS sim/srm_sim_periph_test.cpp sim/srm_sim_records_test.cpp)
list(APPEND ORV_COMM_TESTS sim/srm_sim_high_speed_test.cpp sim/srm_sim_drives_test.cpp
     sim/srm_sim_gyro_test.cpp sim/srm_sim_kalvorn_test_test.cpp sim/srm_sim_belt_test.cpp)
# The simulated SRMs' live seed through the display's collector.
list(APPEND ORV_COMM_TESTS sim/srm_sim_live_seed_test.cpp)
# The simulated SRM chain's overridden pump shared by its sections.
list(APPEND ORV_COMM_TESTS sim/sim_srm_chain_pump_test.cpp)
# The simulated SRMs' own status, load pin and Kalvorn supply reports.
list(APPEND ORV_COMM_TESTS sim/srm_sim_own_reports_test.cpp)
# The simulated test stand read through the real test-stand driver.
list(APPEND ORV_COMM_TESTS sim/sim_test_stand_test.cpp)
# The simulated test-stand controller read through the row bus and the stand link.
list(APPEND ORV_COMM_TESTS sim/cx_sim_controller_test.cpp)
# The simulated control module.
list(APPEND ORV_COMM_TESTS sim/cpm_sim_periph_test.cpp)
# The simulated in-cab module.
list(APPEND ORV_COMM_TESTS sim/incab_sim_periph_test.cpp)
# The simulated gateways' radar.
list(APPEND ORV_COMM_TESTS sim/sim_radar_test.cpp)
# The simulated Lintrel modules and the versions the simulated modules report.
list(APPEND ORV_COMM_TESTS sim/lnm_sim_periph_test.cpp)
# The simulated Lintrel module's own drives, outputs and sensors.
list(APPEND ORV_COMM_TESTS sim/lnm_sim_state_test.cpp)
# The simulated Lintrel module's ideal liquid pump.
list(APPEND ORV_COMM_TESTS sim/lnm_sim_liquid_test.cpp)
# The simulated Nimbrel module.
list(APPEND ORV_COMM_TESTS sim/nbm_sim_periph_test.cpp)
# The file the simulated Nimbrel module keeps its serial number in.
list(APPEND ORV_COMM_TESTS sim/nbm_sim_serial_file_test.cpp)
# The simulated Tessik Connectors and the simulated in-cab link that hosts them.
list(APPEND ORV_COMM_TESTS sim/tessik_conn_sim_periph_test.cpp sim/sim_incab_link_source_test.cpp)
# The simulated connectors' live seed.
list(APPEND ORV_COMM_TESTS sim/tessik_conn_sim_live_seed_test.cpp)
# The simulated connectors' seed transitions.
list(APPEND ORV_COMM_TESTS sim/tessik_conn_sim_transitions_test.cpp)
# The simulated rows' seeds behind their clutches and drives.
list(APPEND ORV_COMM_TESTS sim/sim_seed_gate_test.cpp)
# The replay of a simulation file's records.
list(APPEND ORV_COMM_TESTS sim/sim_replay_test.cpp)
# The simulation master under the gateway bus.
list(APPEND ORV_COMM_TESTS sim/sim_master_data_source_test.cpp)
# The simulated modules a recorded planter configuration builds.
list(APPEND ORV_COMM_TESTS sim/sim_population_test.cpp sim/sim_population_connectors_test.cpp)
# The simulation file writer's stop-and-go recording.
list(APPEND ORV_COMM_TESTS sim/synthetic_stop_and_go_test.cpp)
# The simulation file writer's heavy row, reported by the simulated connectors.
list(APPEND ORV_COMM_TESTS sim/synthetic_heavy_row_test.cpp)
# The simulation file writer's kDose HD product, reported by the simulated modules.
list(APPEND ORV_COMM_TESTS sim/synthetic_kdose_test.cpp)
# The simulation file writer's broken load sensor.
list(APPEND ORV_COMM_TESTS sim/synthetic_broken_load_test.cpp)
# The simulation file writer's load sensors on row modules, read by the display.
list(APPEND ORV_COMM_TESTS sim/synthetic_row_module_load_test.cpp)
# The simulation file writer's row-module sequences, as the new seed set reads them.
list(APPEND ORV_COMM_TESTS sim/synthetic_row_module_sequence_test.cpp)
