list(APPEND ORV_GUI_TESTS screen_base/frame_area_test.cpp screen_base/virtual_incab_strip_test.cpp)
list(APPEND ORV_GUI_TESTS screen_base/gui_image_test.cpp)
