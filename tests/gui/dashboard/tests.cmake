list(APPEND ORV_GUI_TESTS dashboard/dashboard_button_test.cpp dashboard/dashboard_tiles_test.cpp
     dashboard/dashboard_button_collection_test.cpp dashboard/tile_frame_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/dashboard_button_painting_test.cpp dashboard/dashboard_button_input_test.cpp
     dashboard/dashboard_cells_test.cpp dashboard/planter_lift_view_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard/map_layers_test.cpp dashboard/dashboard_map_requests_test.cpp
     dashboard/dashboard_map_image_test.cpp dashboard/dashboard_map_overlays_test.cpp
     dashboard/dashboard_map_touch_test.cpp dashboard/dashboard_map_round_trip_test.cpp
     dashboard/planting_outside_map_test.cpp)
