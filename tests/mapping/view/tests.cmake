# The dashboard map view.
list(APPEND ORV_MAPPING_TESTS view/map_redraw_period_test.cpp view/view_jitter_filter_test.cpp)
