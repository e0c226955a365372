list(APPEND ORV_DATAPROC_SOURCES test_stand/test_log_columns.cpp test_stand/test_log.cpp test_stand/seed_statistics.cpp
            test_stand/stand_data.cpp test_stand/stand_commands.cpp test_stand/stand_controller.cpp
            test_stand/test_stand_module.cpp test_stand/test_stand_outputs.cpp test_stand/test_selection.cpp
            test_stand/test_stand_inputs.cpp
            test_stand/test_log_export.cpp test_stand/test_log_import.cpp test_stand/test_log_csv_line.cpp)
