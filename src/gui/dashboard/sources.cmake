list(APPEND ORV_GUI_SOURCES dashboard/tile_text_box_tables.cpp dashboard/dashboard_button.cpp
     dashboard/dashboard_down_force.cpp dashboard/dashboard_ride_quality.cpp dashboard/dashboard_button_collection.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/planting_outside_map.cpp dashboard/boundary_recorder.cpp)
