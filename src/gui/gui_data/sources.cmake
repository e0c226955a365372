list(APPEND ORV_GUI_SOURCES gui_data/gui_data_impl.cpp gui_data/gui_data_packets.cpp)
