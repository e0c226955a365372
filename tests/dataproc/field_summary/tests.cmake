list(APPEND ORV_DATAPROC_TESTS field_summary/counters_file_test.cpp field_summary/counters_test.cpp
     field_summary/completion_wait_test.cpp field_summary/summary_file_test.cpp field_summary/summary_totals_test.cpp
     field_summary/field_summary_test.cpp)
