list(APPEND ORV_GEO_SOURCES geodesy.cpp)
