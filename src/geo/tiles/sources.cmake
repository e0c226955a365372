list(APPEND ORV_GEO_SOURCES tiles/tile_data.cpp tiles/tile.cpp tiles/tile_map_format.cpp tiles/weak_tile_registry.cpp
  tiles/memory_tile_map.cpp tiles/tile_map_merge.cpp)
