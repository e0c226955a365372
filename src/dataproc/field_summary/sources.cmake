list(APPEND ORV_DATAPROC_SOURCES field_summary/files/completion_wait.cpp field_summary/counters.cpp
            field_summary/files/counters_file.cpp field_summary/files/leading_integer.cpp field_summary/summary_outputs.cpp field_summary/field_summary.cpp
            field_summary/pass/planting_layout.cpp field_summary/pass/planting_step.cpp
            field_summary/pass/pass_step.cpp field_summary/product_step.cpp
            field_summary/row_calc_results.cpp field_summary/pass/row_sums.cpp field_summary/pass/summary_merge.cpp field_summary/pass/summary_totals.cpp
            field_summary/files/summary_file.cpp field_summary/files/summary_records.cpp)
# GCC takes an ordered compare as one that may trap, and then keeps the
# liquid row volumes' select from vectorising; the flag changes no figure.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(field_summary/product_step.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                                                        COMPILE_OPTIONS -fno-trapping-math)
endif()
