list(APPEND ORV_GUI_TESTS dashboard_base/tiles/dashboard_button_test.cpp
     dashboard_base/tiles/dashboard_button_painting_test.cpp dashboard_base/tiles/dashboard_button_input_test.cpp
     dashboard_base/tiles/dashboard_cells_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard_base/tiles/dashboard_tile_drawing_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard_base/tiles/kdose_meridox_scale_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard_base/level_two/level2_screens_test.cpp dashboard_base/level_two/level2_paging_test.cpp
     dashboard_base/level_two/level2_down_force_screens_test.cpp
     dashboard_base/level_two/level2_kdose_meridox_screen_test.cpp)
list(APPEND ORV_GUI_TESTS dashboard_base/row_charts/hybrid_strip_test.cpp)
