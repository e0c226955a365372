# Field-map recording: assembling the data events into records, collecting
# and publishing the records, and writing them to the field-map files.
list(APPEND ORV_MAPPING_SOURCES recording/field_map_data_assembler.cpp
  recording/field_map_record_assembly.cpp recording/field_map_collector.cpp)
