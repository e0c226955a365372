list(APPEND ORV_GUI_TESTS selection_window/selection_grid_layout_test.cpp selection_window/selection_window_rows_test.cpp
     selection_window/selection_window_input_test.cpp selection_window/selection_window_drawing_test.cpp
     selection_window/selection_window_setup_test.cpp)
