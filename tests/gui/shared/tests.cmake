list(APPEND ORV_GUI_TESTS shared/status_source_color_test.cpp shared/diag_state_test.cpp shared/product_shown_test.cpp)
list(APPEND ORV_GUI_TESTS shared/population_chart_scale_test.cpp shared/tile_frame_test.cpp)
list(APPEND ORV_GUI_TESTS shared/diagnostic_system_types_test.cpp shared/service_runner_test.cpp
     shared/headlands_entry_test.cpp
     shared/swath_section_map_test.cpp)
