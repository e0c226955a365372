list(APPEND ORV_DATAPROC_SOURCES field_summary/completion_wait.cpp field_summary/counters.cpp
            field_summary/counters_file.cpp field_summary/summary_outputs.cpp field_summary/field_summary.cpp
            field_summary/planting_step.cpp field_summary/summary_merge.cpp field_summary/summary_totals.cpp
            field_summary/summary_file.cpp field_summary/summary_records.cpp)
