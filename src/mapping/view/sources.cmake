# The dashboard map view: the view requests, the image composer, its colours
# and layers, and the GUI map queue's pacing and icon filter.
list(APPEND ORV_MAPPING_SOURCES view/map_redraw_period.cpp view/view_jitter_filter.cpp view/map_zoom.cpp
  view/color_map.cpp view/map_conv.cpp view/cairo_rasterizer.cpp view/boundary_map.cpp view/dashboard_map_view.cpp
  view/gui_map_layers.cpp)
