list(APPEND ORV_GUI_SOURCES boundary_recording/boundary_recorder.cpp boundary_recording/boundary_recorder_files.cpp
     boundary_recording/boundary_recorder_map.cpp)
