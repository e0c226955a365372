list(APPEND ORV_GUI_SOURCES screen_base/base_screen.cpp screen_base/screen_handlers.cpp screen_base/virtual_incab_strip.cpp)
list(APPEND ORV_GUI_SOURCES screen_base/gui_image.cpp)
