list(APPEND ORV_GUI_TESTS keyboard/full_keyboard_test.cpp keyboard/keyboard_pads_test.cpp
     keyboard/keyboard_back_test.cpp keyboard/physical_keys_test.cpp keyboard/keyboard_geometry_test.cpp
     keyboard/keyboard_drawing_test.cpp)
