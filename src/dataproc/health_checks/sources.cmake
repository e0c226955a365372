list(APPEND ORV_DATAPROC_SOURCES
  health_checks/lintrel_test_results.cpp health_checks/lintrel_result_text.cpp health_checks/lintrel_result_tables.cpp
  health_checks/lintrel_test_log.cpp)
