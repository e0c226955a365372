list(APPEND ORV_GUI_SOURCES keyboard/key_tables.cpp keyboard/key_images.cpp keyboard/keyboard_drawing.cpp
     keyboard/keyboard_editing.cpp)
