# The mapping control thread: its loop over the inbox.
list(APPEND ORV_MAPPING_SOURCES control/mapping_control_loop.cpp)
