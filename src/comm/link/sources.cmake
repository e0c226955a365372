# The data communication thread's link to the other threads.
list(APPEND ORV_COMM_SOURCES link/dc_post.cpp)
