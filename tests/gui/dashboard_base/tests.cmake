list(APPEND ORV_GUI_TESTS dashboard_base/tiles/dashboard_button_test.cpp
     dashboard_base/tiles/dashboard_button_painting_test.cpp dashboard_base/tiles/dashboard_button_input_test.cpp
     dashboard_base/tiles/dashboard_cells_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard_base/tiles/dashboard_tile_drawing_test.cpp)
