list(APPEND ORV_GUI_TESTS dashboard/dashboard_tiles_test.cpp dashboard/dashboard_button_collection_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/planter_lift_view_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/population_chart_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/live_seed_tiles_test.cpp dashboard/summary_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/down_force_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/hex_shaft_loss_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/vacuum_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/nimbrel_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/lintrel_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/nimbrel_chart_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/tile_text_tables_test.cpp dashboard/tile_text_log_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/tile_table_rows_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/kdose_meridox_scale_test.cpp dashboard/kdose_meridox_chart_test.cpp
     dashboard/kdose_meridox_status_test.cpp dashboard/lintrel_liquid_tiles_test.cpp
     dashboard/liquid_tile_touch_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_figure_tiles_test.cpp dashboard/population_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/map_layers_test.cpp dashboard/dashboard_map_requests_test.cpp
     dashboard/dashboard_map_image_test.cpp dashboard/dashboard_map_overlays_test.cpp
     dashboard/dashboard_map_touch_test.cpp dashboard/dashboard_map_round_trip_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/live_seed_demo_screen_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_gauge_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/action_tiles_test.cpp dashboard/streaming_coverage_tile_test.cpp
     dashboard/sidedress_strip_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/calvex_ultra_tiles_test.cpp dashboard/calvex_ultra_control_test.cpp
     dashboard/calvex_ultra_histogram_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/field_info_tiles_test.cpp dashboard/velocity_tile_test.cpp
     dashboard/status_tiles_test.cpp dashboard/status_product_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/level2_down_force_screens_test.cpp
     dashboard/level2_kdose_meridox_screen_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/liquid_and_spacing_tile_tables_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_screen_test.cpp dashboard/dashboard_strip_test.cpp
     dashboard/dashboard_command_cells_test.cpp dashboard/dashboard_update_steps_test.cpp
     dashboard/gui_stress_timer_test.cpp dashboard/dashboard_duv_summary_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/config_dash_view_screen_test.cpp)
