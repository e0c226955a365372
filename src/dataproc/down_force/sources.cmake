list(APPEND ORV_DATAPROC_SOURCES down_force/cpm_commands.cpp down_force/down_force_control.cpp)
