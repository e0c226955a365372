list(APPEND ORV_GUI_SOURCES test_stand/cx_ultra_print.cpp)
list(APPEND ORV_GUI_SOURCES test_stand/live_seed_view_painter.cpp)
list(APPEND ORV_GUI_SOURCES test_stand/edit_hybrid_buttons.cpp)
list(APPEND ORV_GUI_SOURCES test_stand/counter_detail_screen.cpp)
