# Coverage drawing: planting location records, the location filter, the
# planted blocks and overplant search, the tractor icon and pass-line maps.
list(APPEND ORV_MAPPING_SOURCES drawing/planting_location.cpp drawing/location_filter.cpp
  drawing/coverage_strip.cpp drawing/planted_blocks.cpp drawing/process_overplanted.cpp
  drawing/tractor_planter_icon.cpp drawing/vector_map.cpp drawing/vector_map_accessor.cpp
  drawing/line_between_passes_renderer.cpp)
