# The firmware programmers and their lock.
list(APPEND ORV_COMM_SOURCES programmer/programming_lock.cpp)
