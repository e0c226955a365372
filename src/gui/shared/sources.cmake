list(APPEND ORV_GUI_SOURCES shared/diagnostic_state/status_source_color.cpp
     shared/diagnostic_state/tile_system_info.cpp shared/diagnostic_state/diag_state.cpp
     shared/setup_data/product_shown.cpp shared/service/calibration_hub_queries.cpp
     shared/setup_data/field_store_edits.cpp shared/setup_data/headlands_entry.cpp)
list(APPEND ORV_GUI_SOURCES shared/voltage_tests/vc_results_cells.cpp shared/voltage_tests/vc_live_readings.cpp)
list(APPEND ORV_GUI_SOURCES shared/setup_data/population_chart_scale.cpp shared/diagnostic_state/tile_frame.cpp
     shared/setup_data/kdose_status_figures.cpp)
list(APPEND ORV_GUI_SOURCES shared/diagnostic_state/diagnostic_system_types.cpp
     shared/setup_data/down_force_setup_option_lists.cpp shared/diagnostic_state/module_reset_confirmation.cpp
     shared/service/service_runner.cpp shared/setup_data/swath_section_map.cpp
     shared/voltage_tests/vc_prompt_tables.cpp)
list(APPEND ORV_GUI_SOURCES shared/voltage_tests/krotor_vc_progress.cpp shared/voltage_tests/vc_graph.cpp)
list(APPEND ORV_GUI_SOURCES shared/service/display_serial.cpp)
list(APPEND ORV_GUI_SOURCES shared/service/health_check_due.cpp)
list(APPEND ORV_GUI_SOURCES shared/setup_data/vacuum_row_sensors.cpp)
list(APPEND ORV_GUI_SOURCES shared/service/test_stand_seed_sensor_counts.cpp)
