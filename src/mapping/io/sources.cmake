# The mapping I/O thread: its packet consumer and handler, the map slots
# with their write retries, the posts to it and the thread itself.
list(APPEND ORV_MAPPING_SOURCES io/mapping_io_consumer.cpp io/mapping_io_handler.cpp io/map_slot.cpp
  io/mapping_io_senders.cpp io/mapping_io_thread.cpp)
