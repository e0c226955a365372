# Field-map recording: the assembler and the collector.
list(APPEND ORV_MAPPING_TESTS recording/field_map_assembler_test.cpp recording/field_map_collector_test.cpp)
# The writer, its file services, monitor and transfer pump.
list(APPEND ORV_MAPPING_TESTS recording/field_map_writer_test.cpp recording/field_map_writer_files_test.cpp
  recording/field_file_monitor_test.cpp recording/field_map_transfer_pump_test.cpp)
# From published data events to a packed data file.
list(APPEND ORV_MAPPING_TESTS recording/field_map_recording_e2e_test.cpp)
# The companion link's log file.
list(APPEND ORV_MAPPING_TESTS recording/log_event_subscriber_test.cpp)
# The importers of the companion's deliveries.
list(APPEND ORV_MAPPING_TESTS recording/cultora_import_subscriber_test.cpp)
list(APPEND ORV_MAPPING_TESTS recording/fendrix_subscribers_test.cpp)
# Backup to and restore from the drive.
list(APPEND ORV_MAPPING_TESTS recording/field_file_monitor_backup_test.cpp)
# The transfer jobs of the data screens.
list(APPEND ORV_MAPPING_TESTS recording/usb_field_layout_test.cpp recording/field_map_transfer_jobs_test.cpp
  recording/field_map_transfer_writer_test.cpp)
list(APPEND ORV_MAPPING_TESTS recording/planting_summary_report_test.cpp)
