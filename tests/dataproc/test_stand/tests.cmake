list(APPEND ORV_DATAPROC_TESTS test_stand/test_log_columns_test.cpp test_stand/test_log_test.cpp
            test_stand/seed_statistics_test.cpp test_stand/test_stand_test.cpp
            test_stand/test_selection_test.cpp
            test_stand/test_log_csv_test.cpp)
