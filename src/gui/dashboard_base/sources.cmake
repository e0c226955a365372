list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/bottom_strip_state.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/dashboard_button.cpp dashboard_base/tiles/tile_text_box_tables.cpp
     dashboard_base/tiles/dashboard_cells.cpp dashboard_base/tiles/dashboard_button_collection.cpp
     dashboard_base/tiles/tile_figure_rules.cpp dashboard_base/tiles/live_seed_gauge_painters.cpp
     dashboard_base/tiles/down_force_gauge_tile.cpp dashboard_base/tiles/finger_tile.cpp
     dashboard_base/tiles/replay_status_tile.cpp dashboard_base/row_charts/level2_down_force_charts.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/dashboard_tile_drawing.cpp
     dashboard_base/level_two/level2_base_screen.cpp dashboard_base/level_two/level2_live_seed_base_screen.cpp
     dashboard_base/row_charts/level2_row_chart.cpp dashboard_base/row_charts/hybrid_strip.cpp
     dashboard_base/level_two/level2_row_painters.cpp
     dashboard_base/level_two/level2_seed_painters.cpp dashboard_base/tiles/replay_status_text.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/down_force_details.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/bottom_strip_links.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/tiles/kdose_meridox_scale.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/level_two/level2_population_screen.cpp
     dashboard_base/level_two/level2_singulation_screen.cpp dashboard_base/level_two/level2_sri_screen.cpp
     dashboard_base/level_two/level2_vacuum_screen.cpp dashboard_base/level_two/level2_ride_quality_screen.cpp
     dashboard_base/level_two/level2_economic_loss_screen.cpp dashboard_base/level_two/level2_placement_screen.cpp
     dashboard_base/level_two/level2_kdose_meridox_screen.cpp dashboard_base/level_two/level2_down_force_screens.cpp)
