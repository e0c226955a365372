# The dashboard map view: pacing, the steadier of the tractor and planter
# overlay, zoom steps, colours, the composer, the rasterizer, the boundary
# map and the view requests.
list(APPEND ORV_MAPPING_TESTS view/map_redraw_period_test.cpp
  view/overlay_steadier_test.cpp view/map_color_palette_test.cpp view/map_conv_test.cpp view/cairo_rasterizer_test.cpp
  view/boundary_map_test.cpp view/map_zoom_test.cpp
  view/dashboard_map_view_test.cpp view/map_view_thread_test.cpp view/gui_map_layers_test.cpp)
