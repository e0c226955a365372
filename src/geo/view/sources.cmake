list(APPEND ORV_GEO_SOURCES view/map_transform.cpp view/scaled_rasterizer.cpp)
