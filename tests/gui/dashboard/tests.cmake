list(APPEND ORV_GUI_TESTS dashboard/dashboard_button_test.cpp dashboard/dashboard_tiles_test.cpp
     dashboard/dashboard_button_collection_test.cpp dashboard/tile_frame_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_button_painting_test.cpp dashboard/dashboard_button_input_test.cpp
     dashboard/dashboard_cells_test.cpp dashboard/planter_lift_view_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/seeding_figure_tiles_test.cpp dashboard/population_tile_test.cpp)
