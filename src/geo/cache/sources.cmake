list(APPEND ORV_GEO_SOURCES cache/tile_read_cache.cpp cache/dominant_row.cpp cache/tile_write_cache.cpp)
