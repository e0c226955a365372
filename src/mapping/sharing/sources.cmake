# Coverage sharing: the exchange of planted tiles with the remote coverage
# service, its tile map accessor and its queue of unanswered tiles.
list(APPEND ORV_MAPPING_SOURCES sharing/streaming_coverage_base.cpp sharing/streaming_coverage_tile_map_accessor.cpp
  sharing/tile_pixel_bytes.cpp)
# The tiles asked for around the tractor.
list(APPEND ORV_MAPPING_SOURCES sharing/tile_request_window.cpp)
