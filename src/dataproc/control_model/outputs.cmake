list(APPEND ORV_DATAPROC_SOURCES control_model/sidedress_flow.cpp)
