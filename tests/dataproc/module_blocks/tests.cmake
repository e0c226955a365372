list(APPEND ORV_DATAPROC_TESTS module_blocks/lintrel_block_test.cpp)
list(APPEND ORV_DATAPROC_TESTS module_blocks/lintrel_events_test.cpp)
list(APPEND ORV_DATAPROC_TESTS module_blocks/lintrel_conditions_test.cpp)
list(APPEND ORV_DATAPROC_TESTS module_blocks/cpm_blocks_test.cpp module_blocks/diagnostics_block_test.cpp
     module_blocks/row_sensor_blocks_test.cpp module_blocks/tessikfirmer_block_test.cpp)
