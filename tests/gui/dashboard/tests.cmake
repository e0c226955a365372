list(APPEND ORV_GUI_TESTS dashboard/dashboard_tiles_test.cpp dashboard/dashboard_button_collection_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/tile_base/planter_lift_view_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/population_chart_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/live_seed_tiles_test.cpp dashboard/seeding_tiles/summary_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/system_tiles/down_force_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/hex_shaft_loss_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/vacuum_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/system_tiles/nimbrel_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/system_tiles/lintrel_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/system_tiles/nimbrel_chart_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/tile_text_tables_test.cpp dashboard/tile_base/tile_text_log_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/tile_table_rows_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/system_tiles/dashboard_kdose_meridox_duv_test.cpp dashboard/system_tiles/dashboard_kdose_meridox_status_test.cpp
     dashboard/system_tiles/lintrel_liquid_tiles_test.cpp dashboard/system_tiles/liquid_tile_touch_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/seeding_figure_tiles_test.cpp
     dashboard/seeding_tiles/population_tile_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/map_tiles/map_layers_test.cpp dashboard/map_tiles/dashboard_map_requests_test.cpp
     dashboard/map_tiles/dashboard_map_image_test.cpp dashboard/map_tiles/dashboard_map_overlays_test.cpp
     dashboard/map_tiles/dashboard_map_touch_test.cpp dashboard/map_tiles/dashboard_map_round_trip_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/run_screen/live_seed_demo_screen_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_gauge_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/action_tiles_test.cpp
     dashboard/map_tiles/dashboard_streaming_coverage_test.cpp dashboard/seeding_tiles/dashboard_sidedress_duv_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/test_stand_tiles/calvex_ultra_tiles_test.cpp
     dashboard/test_stand_tiles/calvex_ultra_control_test.cpp
     dashboard/test_stand_tiles/calvex_ultra_histogram_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_tiles/field_info_tiles_test.cpp
     dashboard/seeding_tiles/velocity_tile_test.cpp dashboard/seeding_tiles/status_tiles_test.cpp
     dashboard/seeding_tiles/status_product_tiles_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/liquid_and_spacing_tile_tables_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_screen_test.cpp dashboard/layout/dashboard_strip_test.cpp
     dashboard/run_screen/dashboard_command_cells_test.cpp dashboard/run_screen/dashboard_update_steps_test.cpp
     dashboard/run_screen/gui_stress_timer_test.cpp dashboard/layout/dashboard_duv_summary_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/layout/config_dash_view_screen_test.cpp)
