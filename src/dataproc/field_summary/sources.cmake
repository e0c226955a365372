list(APPEND ORV_DATAPROC_SOURCES field_summary/completion_wait.cpp field_summary/counters.cpp
            field_summary/counters_file.cpp field_summary/summary_outputs.cpp field_summary/field_summary.cpp
            field_summary/planting_layout.cpp field_summary/planting_step.cpp
            field_summary/pass_step.cpp field_summary/product_step.cpp
            field_summary/row_calc_results.cpp field_summary/row_sums.cpp field_summary/summary_merge.cpp field_summary/summary_totals.cpp
            field_summary/summary_file.cpp field_summary/summary_records.cpp)
