list(APPEND ORV_DATAPROC_SOURCES control_ports/control_ports.cpp)
