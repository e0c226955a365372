# Coverage drawing: seed samples, the sequencer, the block trackers,
# overplanting, the pass lines and the tractor and planter overlay.
list(APPEND ORV_MAPPING_TESTS drawing/seed_sample_test.cpp drawing/map_position_overlay_test.cpp
  drawing/location_filter_test.cpp drawing/planted_blocks_test.cpp drawing/process_overplanted_test.cpp
  drawing/vector_map_test.cpp drawing/vector_map_accessor_test.cpp drawing/line_between_passes_renderer_test.cpp)
