list(APPEND ORV_GUI_TESTS gui_data/gui_data_tick_test.cpp gui_data/gui_data_areas_test.cpp
     gui_data/summary_views_test.cpp gui_data/row_event_flag_test.cpp
     gui_data/gui_data_prompts_test.cpp)
list(APPEND ORV_GUI_TESTS gui_data/planting_outside_map_test.cpp)
