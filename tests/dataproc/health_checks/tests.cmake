list(APPEND ORV_DATAPROC_TESTS
  health_checks/lintrel_test_results_test.cpp health_checks/lintrel_result_tables_test.cpp
  health_checks/lintrel_test_log_test.cpp)
