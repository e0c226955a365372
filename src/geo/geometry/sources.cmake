list(APPEND ORV_GEO_SOURCES geodesy.cpp geometry/point_geometry.cpp)
