list(APPEND ORV_GUI_TESTS shared/diagnostic_state/status_source_color_test.cpp
     shared/diagnostic_state/diag_state_test.cpp shared/setup_data/product_shown_test.cpp)
list(APPEND ORV_GUI_TESTS shared/setup_data/population_chart_scale_test.cpp shared/diagnostic_state/tile_frame_test.cpp)
list(APPEND ORV_GUI_TESTS shared/diagnostic_state/diagnostic_system_types_test.cpp
     shared/service/service_runner_test.cpp shared/setup_data/headlands_entry_test.cpp
     shared/setup_data/swath_section_map_test.cpp)
