list(APPEND ORV_DATAPROC_TESTS replay/field_map_replay_test.cpp replay/population_replayer_test.cpp)
list(APPEND ORV_DATAPROC_TESTS replay/field_map_cleaning_test.cpp)
