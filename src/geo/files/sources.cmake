list(APPEND ORV_GEO_SOURCES files/mmap_file.cpp)
