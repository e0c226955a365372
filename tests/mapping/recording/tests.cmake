# Field-map recording: the assembler and the collector.
list(APPEND ORV_MAPPING_TESTS recording/field_map_assembler_test.cpp recording/field_map_collector_test.cpp)
