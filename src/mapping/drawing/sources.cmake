# Coverage drawing: seed samples, their sequencer, the planted-blocks
# trackers and the overplant search, the pass lines, and the tractor and
# planter overlay.
list(APPEND ORV_MAPPING_SOURCES drawing/seed_sample.cpp drawing/map_position_overlay.cpp drawing/location_filter.cpp
  drawing/block_sample.cpp drawing/planted_blocks.cpp drawing/process_overplanted.cpp drawing/vector_map.cpp
  drawing/vector_map_accessor.cpp drawing/line_between_passes_renderer.cpp)
