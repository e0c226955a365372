# Coverage drawing: records, the location filter, strips, overplanting and the icon.
list(APPEND ORV_MAPPING_TESTS drawing/planting_location_test.cpp drawing/location_filter_test.cpp
  drawing/planted_blocks_test.cpp drawing/tractor_planter_icon_test.cpp drawing/vector_map_test.cpp
  drawing/vector_map_accessor_test.cpp drawing/line_between_passes_renderer_test.cpp)
