list(APPEND ORV_GUI_SOURCES dashboard/tile_text_box_tables.cpp dashboard/tile_frame.cpp dashboard/dashboard_button.cpp
     dashboard/dashboard_cells.cpp dashboard/dashboard_button_collection.cpp dashboard/dashboard_tile_factory.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/dashboard_down_force.cpp
     dashboard/planter_lift_view.cpp dashboard/planting_outside_map.cpp dashboard/boundary_recorder.cpp)
list(APPEND ORV_GUI_SOURCES dashboard/tile_gradient_bar.cpp dashboard/dashboard_seeding_figures.cpp
     dashboard/dashboard_seeding_tables.cpp dashboard/dashboard_population.cpp)
