list(APPEND ORV_GUI_SOURCES gui_data/gui_data_impl.cpp gui_data/gui_data_packets.cpp gui_data/gui_data_prompts.cpp
     gui_data/gui_display_data.cpp gui_data/summary_views.cpp)
list(APPEND ORV_GUI_SOURCES gui_data/planting_outside_map.cpp)
list(APPEND ORV_GUI_SOURCES gui_data/screenshot_schedule.cpp gui_data/gui_data_links.cpp)
list(APPEND ORV_GUI_SOURCES gui_data/commit_verdicts.cpp)
