list(APPEND ORV_GUI_SOURCES live_seed/live_seed_panel.cpp live_seed/live_seed_pictures.cpp
     live_seed/live_seed_row_player.cpp live_seed/live_seed_seed_queue.cpp live_seed/live_seed_stream.cpp
     live_seed/live_seed_strip.cpp live_seed/live_seed_view.cpp live_seed/live_seed_view_painter.cpp)
