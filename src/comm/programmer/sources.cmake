# The firmware programmers and their lock.
list(APPEND ORV_COMM_SOURCES programmer/programming_lock.cpp)
list(APPEND ORV_COMM_SOURCES
  programmer/programmer_impl.cpp programmer/firmware_programmer.cpp programmer/image_catalogue.cpp)
