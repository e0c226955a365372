# The simulated modules and the simulated gateway link.
list(APPEND ORV_COMM_SOURCES sim/sim_periph.cpp sim/dug_sim_periph.cpp)
list(APPEND ORV_COMM_SOURCES sim/sim_gateway_source.cpp)
