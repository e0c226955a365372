list(APPEND ORV_GUI_SOURCES dashboard/planting_outside_map.cpp dashboard/boundary_recorder.cpp)
