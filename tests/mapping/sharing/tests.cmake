# Coverage sharing: the exchange with the coverage service and its accessor.
list(APPEND ORV_MAPPING_TESTS sharing/streaming_coverage_test.cpp)
# The tile request window and the sharing manager.
list(APPEND ORV_MAPPING_TESTS sharing/tile_request_window_test.cpp sharing/coverage_sharing_manager_test.cpp)
