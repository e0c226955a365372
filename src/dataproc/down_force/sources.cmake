list(APPEND ORV_DATAPROC_SOURCES down_force/cpm_commands.cpp)
