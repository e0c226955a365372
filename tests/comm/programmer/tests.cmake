list(APPEND ORV_COMM_TESTS programmer/programming_lock_test.cpp)
list(APPEND ORV_COMM_TESTS
  programmer/firmware_programmer_test.cpp programmer/one_second_timer_test.cpp programmer/image_catalogue_test.cpp)
