list(APPEND ORV_GUI_TESTS window/screen_registry_test.cpp
     window/window_manager_test.cpp window/gui_thread_test.cpp)
list(APPEND ORV_GUI_TESTS window/screen_routing_test.cpp window/frame_drawing_test.cpp window/data_job_finish_test.cpp)
