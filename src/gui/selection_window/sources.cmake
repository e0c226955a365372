list(APPEND ORV_GUI_SOURCES selection_window/selection_window.cpp selection_window/selection_window_rows.cpp
     selection_window/selection_window_input.cpp selection_window/selection_window_layout.cpp
     selection_window/selection_window_drawing.cpp
     selection_window/selection_window_source.cpp selection_window/selection_grid_layout.cpp)
list(APPEND ORV_GUI_SOURCES selection_window/selection_names.cpp)
list(APPEND ORV_GUI_SOURCES selection_window/tile_cell_painter.cpp)
