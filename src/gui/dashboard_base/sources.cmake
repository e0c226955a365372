list(APPEND ORV_GUI_SOURCES dashboard_base/bottom_strip_state.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/dashboard_button.cpp dashboard_base/tile_text_box_tables.cpp
     dashboard_base/dashboard_cells.cpp dashboard_base/dashboard_button_collection.cpp
     dashboard_base/tile_figure_rules.cpp dashboard_base/live_seed_gauge_painters.cpp
     dashboard_base/down_force_gauge_tile.cpp dashboard_base/finger_tile.cpp dashboard_base/replay_status_tile.cpp
     dashboard_base/level2_down_force_charts.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/dashboard_tile_drawing.cpp dashboard_base/level2_base_screen.cpp
     dashboard_base/level2_live_seed_base_screen.cpp dashboard_base/level2_row_chart.cpp
     dashboard_base/level2_row_painters.cpp dashboard_base/level2_seed_painters.cpp
     dashboard_base/replay_status_text.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/down_force_details.cpp)
list(APPEND ORV_GUI_SOURCES dashboard_base/bottom_strip_links.cpp)
