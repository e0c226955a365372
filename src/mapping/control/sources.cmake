# The mapping control thread: its loop over the inbox and the link the data
# processing thread starts and joins it through.
list(APPEND ORV_MAPPING_SOURCES control/mapping_control_loop.cpp control/mapping_thread_link_impl.cpp)
