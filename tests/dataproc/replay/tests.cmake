list(APPEND ORV_DATAPROC_TESTS replay/field_map_replay_test.cpp)
