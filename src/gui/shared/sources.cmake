list(APPEND ORV_GUI_SOURCES shared/status_source_color.cpp shared/tile_system_info.cpp shared/diag_state.cpp
     shared/product_shown.cpp shared/calibration_hub_queries.cpp shared/field_store_edits.cpp
     shared/headlands_entry.cpp)
list(APPEND ORV_GUI_SOURCES shared/vc_results_cells.cpp shared/vc_live_readings.cpp)
list(APPEND ORV_GUI_SOURCES shared/population_chart_scale.cpp shared/tile_frame.cpp shared/kdose_status_figures.cpp)
list(APPEND ORV_GUI_SOURCES shared/diagnostic_system_types.cpp shared/down_force_setup_option_lists.cpp
     shared/module_reset_confirmation.cpp shared/service_runner.cpp shared/swath_section_map.cpp
     shared/vc_prompt_tables.cpp)
list(APPEND ORV_GUI_SOURCES shared/krotor_vc_progress.cpp shared/vc_graph.cpp)
list(APPEND ORV_GUI_SOURCES shared/display_serial.cpp)
list(APPEND ORV_GUI_SOURCES shared/health_check_due.cpp)
list(APPEND ORV_GUI_SOURCES shared/vacuum_row_sensors.cpp)
list(APPEND ORV_GUI_SOURCES shared/seed_sensor_counts.cpp)
