list(APPEND ORV_GUI_SOURCES dashboard/tile_base/tile_text_log.cpp dashboard/layout/dashboard_tile_factory.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/system_tiles/dashboard_down_force.cpp
     dashboard/tile_base/planter_lift_view.cpp dashboard/tile_base/cab_switch_view.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/seeding_tiles/dashboard_population_chart.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/seeding_tiles/dashboard_summary_tiles.cpp
     dashboard/map_tiles/dashboard_live_seed_tiles.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/system_tiles/down_force_rows.cpp dashboard/seeding_tiles/dashboard_hex_shaft.cpp
     dashboard/seeding_tiles/dashboard_economic_loss.cpp dashboard/seeding_tiles/dashboard_vacuum.cpp
     dashboard/system_tiles/dashboard_nimbrel.cpp dashboard/system_tiles/dashboard_lintrel.cpp
     dashboard/system_tiles/dashboard_nimbrel_chart.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/system_tiles/dashboard_kdose_meridox_duv.cpp dashboard/system_tiles/dashboard_kdose_meridox_status.cpp
     dashboard/tile_base/scaled_image.cpp dashboard/system_tiles/lintrel_liquid_tiles.cpp
     dashboard/system_tiles/lintrel_liquid_tile_tables.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/tile_base/tile_gradient_bar.cpp
     dashboard/seeding_tiles/dashboard_seeding_figures.cpp dashboard/seeding_tiles/dashboard_seeding_tables.cpp
     dashboard/seeding_tiles/dashboard_population.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/map_tiles/map_layers.cpp dashboard/map_tiles/dashboard_map.cpp
     dashboard/map_tiles/dashboard_map_overlays.cpp dashboard/map_tiles/dashboard_map_touch.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/run_screen/live_seed_demo_screen.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/seeding_tiles/action_tiles.cpp dashboard/map_tiles/dashboard_streaming_coverage.cpp
     dashboard/seeding_tiles/dashboard_sidedress_duv.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/test_stand_tiles/dashboard_calvex_ultra_figures.cpp
     dashboard/test_stand_tiles/dashboard_calvex_ultra_info.cpp
     dashboard/test_stand_tiles/dashboard_calvex_ultra_control.cpp
     dashboard/test_stand_tiles/dashboard_calvex_ultra_histogram.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/seeding_tiles/field_info_tiles.cpp dashboard/seeding_tiles/dashboard_velocity.cpp
     dashboard/seeding_tiles/status_tiles.cpp dashboard/seeding_tiles/status_product_tiles.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/run_screen/dashboard_screen.cpp dashboard/layout/dashboard_strip.cpp
     dashboard/run_screen/dashboard_update_steps.cpp dashboard/run_screen/dashboard_command_cells.cpp
     dashboard/run_screen/dashboard_test_stand_actions.cpp dashboard/run_screen/gui_stress_timer.cpp
     dashboard/layout/dashboard_duv_summary.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/layout/config_dash_view_screen.cpp)
