list(APPEND ORV_GEO_SOURCES raster/edge_stepper.cpp raster/image_scan_lines.cpp raster/tile_map_scan_lines.cpp
  raster/tile_counting_scan_lines.cpp raster/tesselating_rasterizer.cpp)
list(APPEND ORV_GEO_SOURCES raster/offset_band_tracer.cpp)
