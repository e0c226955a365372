list(APPEND ORV_GUI_SOURCES dashboard/tile_text_log.cpp dashboard/dashboard_tile_factory.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_down_force.cpp
     dashboard/planter_lift_view.cpp dashboard/cab_switch_view.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_population_chart.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_summary_tiles.cpp dashboard/dashboard_live_seed_tiles.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/down_force_rows.cpp
     dashboard/dashboard_hex_shaft.cpp dashboard/dashboard_economic_loss.cpp dashboard/dashboard_vacuum.cpp
     dashboard/dashboard_nimbrel.cpp dashboard/dashboard_lintrel.cpp dashboard/dashboard_nimbrel_chart.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/kdose_meridox_scale.cpp dashboard/kdose_meridox_chart.cpp
     dashboard/kdose_meridox_status.cpp dashboard/scaled_image.cpp dashboard/lintrel_liquid_tiles.cpp
     dashboard/lintrel_liquid_tile_tables.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/tile_gradient_bar.cpp dashboard/dashboard_seeding_figures.cpp
     dashboard/dashboard_seeding_tables.cpp dashboard/dashboard_population.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/map_layers.cpp dashboard/dashboard_map.cpp dashboard/dashboard_map_overlays.cpp
     dashboard/dashboard_map_touch.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/live_seed_demo_screen.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/action_tiles.cpp dashboard/streaming_coverage_tile.cpp
     dashboard/sidedress_strip.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_calvex_ultra_figures.cpp dashboard/dashboard_calvex_ultra_info.cpp
     dashboard/dashboard_calvex_ultra_control.cpp dashboard/dashboard_calvex_ultra_histogram.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/field_info_tiles.cpp dashboard/dashboard_velocity.cpp dashboard/status_tiles.cpp
     dashboard/status_product_tiles.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/level2_kdose_meridox_screen.cpp dashboard/level2_down_force_screens.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_screen.cpp dashboard/dashboard_strip.cpp
     dashboard/dashboard_update_steps.cpp dashboard/dashboard_command_cells.cpp
     dashboard/dashboard_test_stand_actions.cpp dashboard/gui_stress_timer.cpp dashboard/dashboard_duv_summary.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/config_dash_view_screen.cpp)
