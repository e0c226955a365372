# The polygon geometry layer in latitude and longitude; impl/ holds the only
# sources that see the geometry engine.
list(APPEND ORV_MAPPING_SOURCES geo/geo_sequence.cpp geo/geo_multipart_poly_impl.cpp geo/utm_area.cpp
     geo/impl/geo_factory_impl.cpp geo/impl/geo_poly_impl.cpp geo/impl/geo_geometry_impl.cpp
     geo/impl/geo_poly_clipper_impl.cpp)
