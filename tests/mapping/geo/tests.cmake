# The polygon geometry layer.
list(APPEND ORV_MAPPING_TESTS geo/geo_layer_test.cpp)
