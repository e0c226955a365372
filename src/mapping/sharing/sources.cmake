# Coverage sharing: the exchange of planted tiles with the remote coverage
# service, its tile map accessor and its queue of unanswered tiles.
list(APPEND ORV_MAPPING_SOURCES sharing/streaming_coverage_base.cpp sharing/streaming_coverage_tile_map_accessor.cpp
  sharing/tile_pixel_bytes.cpp)
# The tiles asked for around the tractor, the streamer over the planted map
# and the manager the mapping I/O thread keeps.
list(APPEND ORV_MAPPING_SOURCES sharing/tile_request_window.cpp sharing/streaming_coverage.cpp
  sharing/coverage_sharing_manager.cpp)
