list(APPEND ORV_DATAPROC_SOURCES module_blocks/lintrel_block.cpp module_blocks/lintrel_conditions.cpp
     module_blocks/lintrel_events.cpp module_blocks/lintrel_module_data.cpp module_blocks/module_blocks.cpp)
list(APPEND ORV_DATAPROC_SOURCES module_blocks/cpm_blocks.cpp module_blocks/diagnostics_block.cpp module_blocks/aux_sensor_readings.cpp
     module_blocks/row_sensor_blocks.cpp module_blocks/tessikfirmer_block.cpp)
