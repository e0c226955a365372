list(APPEND ORV_GUI_TESTS gui_data/gui_data_tick_test.cpp gui_data/gui_data_areas_test.cpp)
