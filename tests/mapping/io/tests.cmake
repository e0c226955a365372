# The mapping I/O thread: packet coalescing, handling, status bits and write retries.
list(APPEND ORV_MAPPING_TESTS io/mapping_io_consumer_test.cpp io/mapping_io_handler_test.cpp io/mapping_io_thread_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/geo/storage/tile_file_checks.cpp)
