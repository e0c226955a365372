list(APPEND ORV_DATAPROC_SOURCES field_summary/completion_wait.cpp field_summary/counters.cpp
            field_summary/counters_file.cpp field_summary/leading_integer.cpp field_summary/summary_outputs.cpp field_summary/field_summary.cpp
            field_summary/planting_layout.cpp field_summary/planting_step.cpp
            field_summary/pass_step.cpp field_summary/product_step.cpp
            field_summary/row_calc_results.cpp field_summary/row_sums.cpp field_summary/summary_merge.cpp field_summary/summary_totals.cpp
            field_summary/summary_file.cpp field_summary/summary_records.cpp)
# GCC takes an ordered compare as one that may trap, and then keeps the
# liquid row volumes' select from vectorising; the flag changes no figure.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(field_summary/product_step.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                                                        COMPILE_OPTIONS -fno-trapping-math)
endif()
