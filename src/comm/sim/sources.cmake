# The simulated modules and the simulated gateway link.
list(APPEND ORV_COMM_SOURCES sim/sim_periph.cpp sim/dug_sim_periph.cpp)
list(APPEND ORV_COMM_SOURCES sim/sim_gateway_source.cpp)
# The simulated SRMs of a daisy chain.
list(APPEND ORV_COMM_SOURCES sim/srm_sim_periph.cpp sim/srm_sim_records.cpp sim/sim_srm_chain.cpp)
list(APPEND ORV_COMM_SOURCES sim/srm_sim_high_speed.cpp sim/srm_sim_drives.cpp sim/srm_sim_gyro.cpp)
# The simulated SRMs' Vellox belts.
list(APPEND ORV_COMM_SOURCES sim/srm_sim_belt.cpp)
# The simulated SRMs' live seed.
list(APPEND ORV_COMM_SOURCES sim/srm_sim_live_seed.cpp)
# The simulated SRMs' own status, load pin and Kalvorn supply reports.
list(APPEND ORV_COMM_SOURCES sim/srm_sim_own_reports.cpp sim/sim_kalvorn_supply.cpp)
# The simulated SRMs' liquid pumps that follow their commands.
list(APPEND ORV_COMM_SOURCES sim/srm_sim_liquid.cpp sim/srm_sim_kalvorn_test.cpp)
# The simulated control module.
list(APPEND ORV_COMM_SOURCES sim/cpm_sim_periph.cpp)
# The simulated in-cab module.
list(APPEND ORV_COMM_SOURCES sim/incab_sim_periph.cpp)
# The simulated gateways' ground-speed radar.
list(APPEND ORV_COMM_SOURCES sim/sim_radar.cpp)
# The simulated Lintrel modules and the versions the simulated modules report.
list(APPEND ORV_COMM_SOURCES sim/sim_image_version.cpp sim/lnm_sim_periph.cpp)
# The simulated Lintrel module's own drives, outputs and sensors.
list(APPEND ORV_COMM_SOURCES sim/lnm_sim_state.cpp)
# The simulated Lintrel module's ideal liquid pump.
list(APPEND ORV_COMM_SOURCES sim/lnm_sim_liquid.cpp)
# The simulated Nimbrel module.
list(APPEND ORV_COMM_SOURCES sim/nbm_sim_periph.cpp)
# The file the simulated Nimbrel module keeps its serial number in.
list(APPEND ORV_COMM_SOURCES sim/nbm_sim_serial_file.cpp)
# The simulated Tessik Connectors and the simulated in-cab link that hosts them.
list(APPEND ORV_COMM_SOURCES sim/tessik_conn_sim_periph.cpp sim/sim_incab_link_source.cpp)
# The simulated connectors' live seed.
list(APPEND ORV_COMM_SOURCES sim/tessik_conn_sim_live_seed.cpp)
# The simulated rows' seed flow behind their clutches and drives.
list(APPEND ORV_COMM_SOURCES sim/sim_seed_gate.cpp)
# The simulated test-stand controller on the row bus.
list(APPEND ORV_COMM_SOURCES sim/cx_sim_controller.cpp)
# The simulation master under the gateway bus.
list(APPEND ORV_COMM_SOURCES sim/sim_master_data_source.cpp)
# The simulated modules a recorded planter configuration builds.
list(APPEND ORV_COMM_SOURCES sim/sim_population.cpp)
# The replay of a simulation file's records.
list(APPEND ORV_COMM_SOURCES sim/sim_replay.cpp)
