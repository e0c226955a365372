# Coverage sharing: the tile request window, the streamer over a tile map and its manager.
list(APPEND ORV_MAPPING_TESTS sharing/tile_request_window_test.cpp)
