# The mapping control thread's loop.
list(APPEND ORV_MAPPING_TESTS control/mapping_control_loop_test.cpp)
