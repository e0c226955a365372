# Field-map recording: assembling the data events into records, collecting
# and publishing the records, and writing them to the field-map files.
list(APPEND ORV_MAPPING_SOURCES recording/field_map_data_assembler.cpp
  recording/field_map_record_assembly.cpp recording/field_map_collector.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/field_map_writer.cpp recording/field_map_record_writing.cpp
  recording/field_map_writer_files.cpp recording/field_map_transfer_pump.cpp recording/field_file_monitor.cpp
  recording/field_map_transfer.cpp recording/unfinished_data_files.cpp recording/log_event_subscriber.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/cultora_import_subscriber.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/fendrix_subscribers.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/field_file_monitor_backup.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/usb_field_layout.cpp recording/field_map_transfer_jobs.cpp
  recording/field_transfer_list.cpp recording/usb_field_copy.cpp recording/field_map_transfer_links.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/planting_summary_report.cpp
  recording/planting_summary_fields.cpp)
list(APPEND ORV_MAPPING_SOURCES recording/upload_packaging.cpp)
