list(APPEND ORV_DATAPROC_SOURCES field_summary/completion_wait.cpp field_summary/counters.cpp
            field_summary/counters_file.cpp field_summary/summary_outputs.cpp)
