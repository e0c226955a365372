list(APPEND ORV_GEO_SOURCES polygon/ring_orientation.cpp polygon/polygon_offset.cpp polygon/polygon_conversion.cpp
     polygon/ring_crossings.cpp)
