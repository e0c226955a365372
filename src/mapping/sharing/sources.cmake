# Coverage sharing: the tiles asked for around the tractor, the streamer over
# the planted map and the manager the mapping I/O thread keeps.
list(APPEND ORV_MAPPING_SOURCES sharing/tile_request_window.cpp)
