list(APPEND ORV_GUI_SOURCES dashboard/tile_text_box_tables.cpp dashboard/tile_frame.cpp dashboard/dashboard_button.cpp
     dashboard/dashboard_cells.cpp dashboard/dashboard_button_collection.cpp dashboard/dashboard_tile_factory.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_down_force.cpp dashboard/dashboard_ride_quality.cpp
     dashboard/planter_lift_view.cpp dashboard/planting_outside_map.cpp dashboard/boundary_recorder.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/map_layers.cpp dashboard/dashboard_map.cpp dashboard/dashboard_map_overlays.cpp
     dashboard/dashboard_map_touch.cpp)
