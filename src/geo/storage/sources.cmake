list(APPEND ORV_GEO_SOURCES storage/fstream_segmented_file.cpp storage/read_only_segmented_file.cpp
  storage/logging_segmented_file.cpp storage/change_tracked.cpp storage/transactional.cpp storage/tile_file_header.cpp
  storage/file_tile_map_header.cpp storage/file_tile_map.cpp storage/open_tile_map.cpp storage/slot_index.cpp)
