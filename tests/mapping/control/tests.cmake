# The mapping control thread's loop and link.
list(APPEND ORV_MAPPING_TESTS control/mapping_control_loop_test.cpp control/mapping_thread_link_impl_test.cpp)
