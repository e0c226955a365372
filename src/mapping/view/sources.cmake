# The dashboard map view: the view requests, the image composer and its coverage rows, its colours
# and layers, the steadier of the tractor and planter overlay, and the GUI
# map queue's pacing.
list(APPEND ORV_MAPPING_SOURCES view/map_redraw_period.cpp view/overlay_steadier.cpp
  view/map_zoom.cpp view/map_color_palette.cpp view/map_conv.cpp view/coverage_row.cpp view/cairo_rasterizer.cpp view/boundary_map.cpp
  view/dashboard_map_view.cpp view/gui_map_layers.cpp)
