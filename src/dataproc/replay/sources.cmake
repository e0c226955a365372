list(APPEND ORV_DATAPROC_SOURCES replay/field_map_replay.cpp replay/population_replayer.cpp)
list(APPEND ORV_DATAPROC_SOURCES replay/field_map_cleaning.cpp)
